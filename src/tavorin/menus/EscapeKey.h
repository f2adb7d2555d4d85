#pragma once
#include "engine/core/Component.h"

namespace engine {
class UiButton;
}

namespace Tavorin::Scripts::Menus {

// The Escape key (a phone's back button): in a level being played it opens the pause menu; with a
// popup showing it closes the top one the way its own close button does (the pause menu resumes,
// the leave question stays in the level).
class EscapeKey : public engine::Component {
public:
    void Update() override;
    // What one press does now.
    void Press();

    // The interactable close button ("Close") drawn on top: highest canvas, then newest.
    [[nodiscard]] engine::UiButton* TopCloseButton() const;
};

}  // namespace Tavorin::Scripts::Menus
