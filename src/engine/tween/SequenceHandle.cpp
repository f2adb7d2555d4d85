/*
 * Lets callers build and control a sequence through an id instead of a pointer. Each call looks
 * the sequence up again through the owner, so a handle may outlive what it refers to: calls then
 * do nothing, and the chaining methods still return the handle. Steps are accepted only before the
 * sequence starts, while settings can change at any time during its life.
 */
#include "engine/tween/SequenceHandle.h"

#include "engine/log/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace engine {

Sequence* SequenceHandle::Resolve() const {
    Tweens* owner = owner_.get();
    return owner ? owner->ResolveSequence(id_) : nullptr;
}

// Null has two causes: a sequence that is gone passes silently, one already started is logged.
// Layout runs once at the start, so a step added later would have no start time.
Sequence* SequenceHandle::ResolveUnstarted() const {
    Sequence* s = Resolve();
    if (s && s->Started()) {
        Log("Tweens: a sequence takes no new steps once it has started");
        return nullptr;
    }
    return s;
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    // Goes through the owner rather than ResolveUnstarted, because the tween has to be handed over
    // along with the step. The last argument is the join flag.
    if (Tweens* owner = owner_.get()) owner->Adopt(id_, tween, false);
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    if (Tweens* owner = owner_.get()) owner->Adopt(id_, tween, true);
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (Sequence* s = ResolveUnstarted()) s->AddInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> fn) {
    if (Sequence* s = ResolveUnstarted()) s->AddCallback(std::move(fn));
    return *this;
}

SequenceHandle& SequenceHandle::SetLoops(int count) {
    // Works on a running sequence too, since Advance compares the loop count at the end of each
    // loop.
    if (Sequence* s = Resolve()) s->SetLoops(count);
    return *this;
}

SequenceHandle& SequenceHandle::SetUnscaled(bool unscaled) {
    if (Sequence* s = Resolve()) s->SetUnscaled(unscaled);
    return *this;
}

SequenceHandle& SequenceHandle::SetTarget(std::weak_ptr<bool> lifeToken) {
    if (Sequence* s = Resolve()) s->SetTarget(std::move(lifeToken));
    return *this;
}

SequenceHandle& SequenceHandle::OnComplete(std::function<void()> fn) {
    if (Sequence* s = Resolve()) s->OnComplete(std::move(fn));
    return *this;
}

SequenceHandle& SequenceHandle::Pause() {
    // Only sets a flag; the position in the timeline is kept for Play.
    if (Sequence* s = Resolve()) s->SetPaused(true);
    return *this;
}

SequenceHandle& SequenceHandle::Play() {
    if (Sequence* s = Resolve()) s->SetPaused(false);
    return *this;
}

void SequenceHandle::Kill(bool complete) {
    if (Tweens* owner = owner_.get()) owner->KillSequence(id_, complete);
}

bool SequenceHandle::IsActive() const {
    // A paused sequence still counts as active, as this asks only whether the id resolves.
    return Resolve() != nullptr;
}

}  // namespace engine
