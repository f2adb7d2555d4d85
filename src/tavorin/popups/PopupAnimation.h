#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/events/Subscription.h"
#include "engine/tween/TweenHandle.h"

namespace Tavorin::Scripts::Popups {

// The look of a popup's animation states: the card pops in when the popup appears (the default
// state) and shrinks and fades when the animator enters "Close".
class PopupAnimation : public engine::Component {
public:
    static constexpr float kOpenSeconds = 0.25f;
    static constexpr float kCloseSeconds = 0.3f;

    // The part that scales; the popup's own object when empty.
    engine::Handle<engine::GameObject> card;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Animate(float scaleFrom, float scaleTo, float alphaFrom, float alphaTo, float seconds, bool opening);

    engine::Subscription stateEntered_;
    engine::TweenHandle tween_;
};

}  // namespace Tavorin::Scripts::Popups
