/*
 * Owns the pools of tweens and sequences and steps the running ones on each Tick. A slot index
 * goes from the free list to the active list, or to the pending list while busy_ is raised, then
 * to the retired list and back to free. Retiring makes ids stale at once, but the slot is reset
 * only in Reclaim, once busy_ is back at zero. That lets callbacks create and kill tweens while
 * the lists are being walked.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr std::size_t kSequenceCapacity = 64;

// Each list gets room for the whole pool, so pushing an index during a tick does not reallocate.
void GrowIndexLists(std::size_t size, std::vector<std::uint32_t>& active, std::vector<std::uint32_t>& pending,
                    std::vector<std::uint32_t>& retired, std::vector<std::uint32_t>& free) {
    active.reserve(size);
    pending.reserve(size);
    retired.reserve(size);
    free.reserve(size);
}

}  // namespace

Tweens::Tweens(std::size_t capacity) {
    // At least one slot is needed because the pool grows by doubling, and doubling zero stays
    // zero.
    GrowTweens(std::max<std::size_t>(capacity, 1));
    GrowSequences(kSequenceCapacity);
}

Tweens::~Tweens() {
    // Expires the token before the members are destroyed, so a handle used during that destruction
    // already finds no owner.
    life_.Expire();
}

TweenHandle Tweens::To(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    // The empty start is a placeholder; Begin replaces it with the getter's value once the delay
    // is over.
    const auto index = CreateTween({}, {to, 0.f, 0.f}, duration);
    tweens_[index]->BindFloat(std::move(get), std::move(set));
    return HandleOf(index);
}

TweenHandle Tweens::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                       float duration) {
    const auto index = CreateTween({}, to, duration);
    tweens_[index]->BindVector(std::move(get), std::move(set));
    return HandleOf(index);
}

TweenHandle Tweens::Value(float from, float to, float duration, std::function<void(float)> onUpdate) {
    const auto index = CreateTween({from, 0.f, 0.f}, {to, 0.f, 0.f}, duration);
    // With no getter bound, Begin keeps the start value given here.
    tweens_[index]->BindFloat(nullptr, std::move(onUpdate));
    return HandleOf(index);
}

TweenHandle Tweens::Value(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> onUpdate) {
    const auto index = CreateTween(from, to, duration);
    tweens_[index]->BindVector(nullptr, std::move(onUpdate));
    return HandleOf(index);
}

TweenHandle Tweens::DelayedCall(float delay, std::function<void()> fn) {
    // With no value bound and zero duration, the tween finishes in the same Advance that ends its
    // delay, and its completion callback is fn.
    const auto index = CreateTween({}, {}, 0.f);
    tweens_[index]->SetDelay(delay);
    tweens_[index]->OnComplete(std::move(fn));
    return HandleOf(index);
}

SequenceHandle Tweens::NewSequence() {
    const auto index = AcquireSequenceSlot();
    Sequence& sequence = *sequences_[index];
    sequence.Activate();
    ++live_;
    (busy_ > 0 ? pendingSequences_ : activeSequences_).push_back(index);
    return SequenceHandle(Handle<Tweens>(this, life_), {index, sequence.Generation()});
}

// NOTE: the index lists are walked by position and only appended to after the walk, so a callback
// that adds or kills tweens never invalidates the loop.
void Tweens::Tick(float scaledDelta, float unscaledDelta) {
    // While this is raised, a Reclaim reached through a kill in a callback returns at once, so no
    // slot is reset under a running tween.
    ++busy_;
    for (std::size_t i = 0; i < activeTweens_.size(); ++i)
        StepTween(activeTweens_[i], scaledDelta, unscaledDelta);
    for (std::size_t i = 0; i < activeSequences_.size(); ++i) {
        StepSequence(activeSequences_[i], scaledDelta, unscaledDelta);
    }
    --busy_;
    // Must follow the decrement, or it would return without doing anything.
    Reclaim();
}

std::size_t Tweens::ActiveCount() const {
    if (linked_ == 0) return live_;
    std::size_t asleep = 0;
    // Pending tweens are searched too because CreateTween has already counted them in live_.
    for (const auto* list : {&activeTweens_, &pendingTweens_})
        for (const auto index : *list) {
            const Tween& t = *tweens_[index];
            if (t.Live() && !t.InSequence() && t.Asleep()) ++asleep;
        }
    return live_ - asleep;
}

void Tweens::KillAll() {
    // Walks the whole pool instead of the active list, so sequences still pending end as well.
    // Tweens that ended with their sequence are passed over by the Live test in the second loop.
    for (std::uint32_t i = 0; i < sequences_.size(); ++i) {
        if (sequences_[i]->Live()) RetireSequence({i, sequences_[i]->Generation()});
    }
    for (std::uint32_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i]->Live()) RetireTween({i, tweens_[i]->Generation()});
    }
    Reclaim();
}

void Tweens::KillTarget(const std::weak_ptr<bool>& lifeToken) {
    for (std::uint32_t i = 0; i < sequences_.size(); ++i) {
        const Sequence& s = *sequences_[i];
        if (s.Live() && s.HasTarget(lifeToken)) RetireSequence({i, s.Generation()});
    }
    for (std::uint32_t i = 0; i < tweens_.size(); ++i) {
        const Tween& t = *tweens_[i];
        if (t.Live() && t.HasTarget(lifeToken)) RetireTween({i, t.Generation()});
    }
    Reclaim();
}

std::uint32_t Tweens::CreateTween(Vector3 from, Vector3 to, float duration) {
    const auto index = AcquireTweenSlot();
    Tween& tween = *tweens_[index];
    tween.Activate();
    tween.Setup(from, to, duration);
    ++live_;
    (busy_ > 0 ? pendingTweens_ : activeTweens_).push_back(index);
    return index;
}

TweenHandle Tweens::HandleOf(std::uint32_t index) {
    return TweenHandle(Handle<Tweens>(this, life_), {index, tweens_[index]->Generation()});
}

Tween* Tweens::Resolve(TweenId id) const {
    if (id.index >= tweens_.size()) return nullptr;
    Tween* tween = tweens_[id.index].get();
    // Retire raises the generation: after id {5, 1} ends, the slot's next tween gets {5, 2} and
    // the old id no longer matches. A default id has generation 0, while slots start at 1.
    return tween->Live() && tween->Generation() == id.generation ? tween : nullptr;
}

Sequence* Tweens::ResolveSequence(TweenId id) const {
    if (id.index >= sequences_.size()) return nullptr;
    Sequence* sequence = sequences_[id.index].get();
    return sequence->Live() && sequence->Generation() == id.generation ? sequence : nullptr;
}

void Tweens::Adopt(TweenId sequenceId, const TweenHandle& handle, bool join) {
    Sequence* sequence = ResolveSequence(sequenceId);
    // An index means something only in its own pool, so a handle from another Tweens is turned
    // away before its id is looked up.
    Tween* tween = handle.owner_.get() == this ? Resolve(handle.id_) : nullptr;
    if (!sequence || !tween) return;
    if (sequence->Started()) {
        Log("Tweens: a sequence takes no new steps once it has started");
    } else if (tween->InSequence()) {
        Log("Tweens: a tween can belong to one sequence only");
    } else {
        // From here StepTween skips the tween; its index leaves the active list at the next
        // Reclaim.
        tween->SetInSequence();
        sequence->AddTween(handle.id_, join);
    }
}

void Tweens::KillTween(TweenId id, bool complete) {
    Tween* tween = Resolve(id);
    if (!tween) return;
    if (complete) {
        // FastForward runs setters and callbacks, and a kill made inside them must not reset this
        // slot while it is in use.
        ++busy_;
        const TweenProgress progress = tween->FastForward();
        // A callback may already have killed this tween, in which case it is neither retired nor
        // completed again.
        if (Resolve(id)) {
            // Retired before the completion callback, so the callback sees the handle as inactive
            // and cannot end the tween twice. A lost target ends it without the callback.
            RetireTween(id);
            if (progress == TweenProgress::Finished) tween->NotifyComplete();
        }
        --busy_;
    } else {
        RetireTween(id);
    }
    Reclaim();
}

void Tweens::KillSequence(TweenId id, bool complete) {
    Sequence* sequence = ResolveSequence(id);
    if (!sequence) return;
    if (complete) {
        // Guards the sequence's slot during its callbacks in the same way as in KillTween.
        ++busy_;
        const TweenProgress progress = sequence->FastForward(*this);
        if (ResolveSequence(id)) {
            RetireSequence(id);
            if (progress == TweenProgress::Finished) sequence->NotifyComplete();
        }
        --busy_;
    } else {
        RetireSequence(id);
    }
    Reclaim();
}

void Tweens::RetireTween(TweenId id) {
    // A second retirement resolves to nothing, so live_ and linked_ are lowered only once per
    // tween.
    Tween* tween = Resolve(id);
    if (!tween) return;
    if (tween->Linked()) --linked_;
    tween->Retire();
    // The slot is not free yet: its callbacks must last until NotifyComplete has run.
    retiredTweens_.push_back(id.index);
    --live_;
}

void Tweens::RetireSequence(TweenId id) {
    Sequence* sequence = ResolveSequence(id);
    if (!sequence) return;
    sequence->Retire();
    sequence->RetireTweens(*this);
    retiredSequences_.push_back(id.index);
    // Takes off the sequence's own count only; its tweens were counted separately by CreateTween.
    --live_;
}

void Tweens::StepTween(std::uint32_t index, float scaledDelta, float unscaledDelta) {
    Tween& tween = *tweens_[index];
    // Returning before Advance also stops the delay from counting down while the tween is paused
    // or asleep.
    if (!tween.Live() || tween.InSequence() || tween.Paused() || tween.Asleep()) return;
    const TweenProgress progress = tween.Advance(tween.Unscaled() ? unscaledDelta : scaledDelta);
    // A callback inside Advance may have killed the tween. The reference still holds because Tick
    // keeps busy_ raised.
    if (!tween.Live() || progress == TweenProgress::Running) return;
    RetireTween({index, tween.Generation()});
    if (progress == TweenProgress::Finished) tween.NotifyComplete();
}

void Tweens::StepSequence(std::uint32_t index, float scaledDelta, float unscaledDelta) {
    Sequence& sequence = *sequences_[index];
    if (!sequence.Live() || sequence.Paused()) return;
    const TweenProgress progress = sequence.Advance(sequence.Unscaled() ? unscaledDelta : scaledDelta, *this);
    if (!sequence.Live() || progress == TweenProgress::Running) return;
    RetireSequence({index, sequence.Generation()});
    if (progress == TweenProgress::Finished) sequence.NotifyComplete();
}

// Runs only when no callback is on the stack: resetting a slot destroys its callbacks.
void Tweens::Reclaim() {
    if (busy_ > 0) return;
    ReclaimSequences();
    ReclaimTweens();
}

void Tweens::ReclaimTweens() {
    for (const auto index : retiredTweens_) {
        tweens_[index]->Reset();
        freeTweens_.push_back(index);
    }
    retiredTweens_.clear();
    // Runs before any freed slot can be handed out again, so an index never stands in the active
    // list twice. Adopted tweens leave too, since their sequence drives them.
    std::erase_if(activeTweens_,
                  [this](std::uint32_t i) { return !tweens_[i]->Live() || tweens_[i]->InSequence(); });
    for (const auto index : pendingTweens_) {
        // A tween made and killed, or adopted, within the same tick never reaches the active list.
        if (tweens_[index]->Live() && !tweens_[index]->InSequence()) activeTweens_.push_back(index);
    }
    pendingTweens_.clear();
}

void Tweens::ReclaimSequences() {
    for (const auto index : retiredSequences_) {
        sequences_[index]->Reset();
        freeSequences_.push_back(index);
    }
    retiredSequences_.clear();
    std::erase_if(activeSequences_, [this](std::uint32_t i) { return !sequences_[i]->Live(); });
    for (const auto index : pendingSequences_) {
        if (sequences_[index]->Live()) activeSequences_.push_back(index);
    }
    pendingSequences_.clear();
}

std::uint32_t Tweens::AcquireTweenSlot() {
    if (freeTweens_.empty()) {
        GrowTweens(tweens_.size() * 2);
        Log("Tweens: more tweens at once than reserved, capacity raised to " +
            std::to_string(tweens_.size()));
    }
    // Takes the index returned last, so recently used slots are reused first.
    const auto index = freeTweens_.back();
    freeTweens_.pop_back();
    return index;
}

std::uint32_t Tweens::AcquireSequenceSlot() {
    if (freeSequences_.empty()) GrowSequences(sequences_.size() * 2);
    const auto index = freeSequences_.back();
    freeSequences_.pop_back();
    return index;
}

// Free slots are stacked highest first so the pool fills from index 0 up.
void Tweens::GrowTweens(std::size_t size) {
    const auto old = static_cast<std::uint32_t>(tweens_.size());
    tweens_.reserve(size);
    GrowIndexLists(size, activeTweens_, pendingTweens_, retiredTweens_, freeTweens_);
    // Growing from 4 to 8 pushes 7, 6, 5, 4, so slot 4 is handed out next.
    for (auto i = static_cast<std::uint32_t>(size); i-- > old;) freeTweens_.push_back(i);
    while (tweens_.size() < size) tweens_.push_back(std::make_unique<Tween>());
}

void Tweens::GrowSequences(std::size_t size) {
    const auto old = static_cast<std::uint32_t>(sequences_.size());
    sequences_.reserve(size);
    GrowIndexLists(size, activeSequences_, pendingSequences_, retiredSequences_, freeSequences_);
    // The test compares before it decrements, so index 0 is still pushed and the unsigned counter
    // ends the loop there.
    for (auto i = static_cast<std::uint32_t>(size); i-- > old;) freeSequences_.push_back(i);
    while (sequences_.size() < size) sequences_.push_back(std::make_unique<Sequence>());
}

}  // namespace engine
