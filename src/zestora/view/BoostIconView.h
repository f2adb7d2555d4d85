#pragma once
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace Zestora::Scripts::View {

// The look of one in-level boost button beside its BoostIcon: the count the player owns (a "+"
// when none, the tap then opens the shop), dimmed while locked, ringed while it is the active
// boost waiting for its target.
class BoostIconView : public engine::Component {
public:
    engine::Handle<engine::UiText> countText;
    engine::Handle<engine::UiImage> body;
    engine::Handle<engine::UiImage> selectedRing;

    void Update() override;
};

}  // namespace Zestora::Scripts::View
