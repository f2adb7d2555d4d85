/*
 * Forwards chained settings to a tween held in a Tweens pool. A handle stores only the owner and
 * an id, and looks the tween up afresh on each call, so a setting made after the tween has ended
 * does nothing and still returns the handle for chaining.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/Tweens.h"

namespace engine {

Tween* TweenHandle::Resolve() const {
    Tweens* owner = owner_.get();
    return owner ? owner->Resolve(id_) : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (Tween* t = Resolve()) t->SetEase(ease);
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (Tween* t = Resolve()) t->SetDelay(seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (Tween* t = Resolve()) t->SetLoops(count, type);
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (Tween* t = Resolve()) t->SetRelative(relative);
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (Tween* t = Resolve()) t->SetUnscaled(unscaled);
    return *this;
}

TweenHandle& TweenHandle::SetTarget(std::weak_ptr<bool> lifeToken) {
    if (Tween* t = Resolve()) t->SetTarget(std::move(lifeToken));
    return *this;
}

TweenHandle& TweenHandle::SetLink(GameObject& object) {
    Tween* t = Resolve();
    if (!t) return *this;
    // Counts a tween once however often it is linked, so this test must come before SetLink sets
    // the flag. RetireTween takes off one per linked tween.
    if (!t->Linked()) ++owner_.get()->linked_;
    t->SetLink(object);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    if (Tween* t = Resolve()) t->OnUpdate(std::move(fn));
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (Tween* t = Resolve()) t->OnComplete(std::move(fn));
    return *this;
}

TweenHandle& TweenHandle::Pause() {
    if (Tween* t = Resolve()) t->SetPaused(true);
    return *this;
}

TweenHandle& TweenHandle::Play() {
    if (Tween* t = Resolve()) t->SetPaused(false);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    // KillTween resolves the id itself, so a stale one is ignored there.
    if (Tweens* owner = owner_.get()) owner->KillTween(id_, complete);
}

bool TweenHandle::IsActive() const {
    return Resolve() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const Tween* t = Resolve();
    // A tween still waiting out its delay counts as playing.
    return t && !t->Paused();
}

}  // namespace engine
