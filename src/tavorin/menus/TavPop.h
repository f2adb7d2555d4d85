#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/task/Task.h"

namespace Tavorin::Scripts::Menus {

// A popup panel that lives in the scene and is shown and hidden in place; it brings its own fading
// background ("PopupBackground" under "CanvasGlobal", just below the panel).
class TavPop : public engine::Component {
public:
    static constexpr float kBackgroundFadeIn = 0.4f;
    static constexpr float kBackgroundFadeOut = 0.2f;
    static constexpr float kHideDelay = 0.2f;

    engine::Color backgroundColor{10.0f / 255, 10.0f / 255, 10.0f / 255, 0.6f};
    engine::Handle<engine::GameObject> m_background;

    // The caller activates the panel first.
    void Open();
    void Close();
    void AddBackground();
    void RemoveBackground();

private:
    engine::Task RunPopupDestroy();
};

}  // namespace Tavorin::Scripts::Menus
