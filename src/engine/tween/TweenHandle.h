#pragma once
#include <functional>
#include <memory>

#include "engine/core/Lifetime.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;
class Tweens;

// Names one tween. Once the tween has ended (or its Tweens is gone) every call is a no-op and
// IsActive() is false. Settings chain: tweens.To(...).SetEase(Ease::OutBack).SetDelay(0.2f).
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // count -1 loops for ever.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value becomes an offset from the start value captured after the delay.
    TweenHandle& SetRelative(bool relative = true);
    // Advances on unscaled time, so it keeps going while the game is paused.
    TweenHandle& SetUnscaled(bool unscaled = true);
    // Killed silently, without another set, once the token's owner is gone.
    TweenHandle& SetTarget(std::weak_ptr<bool> lifeToken);
    // Like SetTarget on the object, and while the object is inactive in the hierarchy the tween
    // neither advances nor counts as running; it carries on where it was once the object is back.
    TweenHandle& SetLink(GameObject& object);
    TweenHandle& OnUpdate(std::function<void()> fn);
    TweenHandle& OnComplete(std::function<void()> fn);
    TweenHandle& Pause();
    TweenHandle& Play();
    // complete = true jumps to the end value and calls OnComplete first.
    void Kill(bool complete = false);

    [[nodiscard]] bool IsActive() const;
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] TweenId Id() const { return id_; }

private:
    friend class Tweens;
    TweenHandle(Handle<Tweens> owner, TweenId id) : owner_(std::move(owner)), id_(id) {}
    [[nodiscard]] Tween* Resolve() const;

    Handle<Tweens> owner_;
    TweenId id_;
};

}  // namespace engine
