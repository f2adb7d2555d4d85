/*
 * Drives a popup's scale and opacity with a single tween, opening when the component is enabled
 * and closing when the animator reports the "Close" state. Both directions go through Animate,
 * which kills the running tween first so that two never write the same values.
 */
#include "tavorin/popups/PopupAnimation.h"

#include "engine/Engine.h"
#include "engine/render/Animator.h"
#include "engine/render/ui/UiGroup.h"

namespace Tavorin::Scripts::Popups {

void PopupAnimation::OnEnable() {
    if (auto* animator = gameObject().GetComponent<engine::Animator>())
        stateEntered_ = animator->onStateEntered.Subscribe([this](const std::string& state) {
            // The 0.3 seconds end before the 0.5 that TavorinPopup waits to destroy the popup.
            if (state == "Close") Animate(1.0f, 0.8f, 1.0f, 0.0f, kCloseSeconds, false);
        });
    Animate(0.8f, 1.0f, 0.0f, 1.0f, kOpenSeconds, true);
}

void PopupAnimation::OnDisable() {
    stateEntered_.Reset();
    tween_.Kill();
}

void PopupAnimation::Animate(float scaleFrom, float scaleTo, float alphaFrom, float alphaTo, float seconds,
                             bool opening) {
    tween_.Kill();
    engine::GameObject* target = card.get() ? card.get() : &gameObject();
    auto scaled = target->handle();
    auto group = gameObject().GetComponent<engine::UiGroup>();
    auto groupRef = group ? group->handle<engine::UiGroup>() : engine::Handle<engine::UiGroup>{};
    // Holds handles and looks them up at each step, so an object destroyed during the tween is
    // skipped. While opening, t = 0.5 gives scale 0.9 and alpha 0.5.
    auto apply = [scaled, groupRef, scaleFrom, scaleTo, alphaFrom, alphaTo](float t) {
        if (engine::GameObject* o = scaled.get()) {
            const float s = scaleFrom + (scaleTo - scaleFrom) * t;
            o->transform().localScale({s, s, 1});
        }
        if (engine::UiGroup* g = groupRef.get()) g->alpha = alphaFrom + (alphaTo - alphaFrom) * t;
    };
    // Applies the starting values at once, without waiting for the tween's first step.
    apply(0);
    tween_ = engine()
                 .tweens()
                 .Value(0.0f, 1.0f, seconds, apply)
                 .SetEase(opening ? engine::Ease::OutBack : engine::Ease::InQuad)
                 .SetUnscaled()
                 .SetTarget(gameObject().life().Watch());
}

}  // namespace Tavorin::Scripts::Popups
