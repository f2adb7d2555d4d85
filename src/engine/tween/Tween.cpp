/*
 * Moves a float or a Vector3 from a start to an end value and tells the caller through
 * TweenProgress whether to go on. Advance first uses up the delay, then captures the start through
 * Begin, adds the time, steps over finished loops with NextLoop and writes the value in Apply.
 * Apply runs the setter and the update callback, while completion is left to the caller, which
 * retires the tween and then calls NotifyComplete.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"

namespace engine {
namespace {

// Frame deltas summed in float land a hair short of the duration; this much counts as arrived.
constexpr float kArrived = 1e-5f;
// Added when playing a finite tween out, so rounding in long loop runs cannot stop it a hair short.
constexpr float kOvershoot = 1e-3f;

}  // namespace

void Tween::BindFloat(std::function<float()> get, std::function<void(float)> set) {
    kind_ = Kind::Float;
    getFloat_ = std::move(get);
    setFloat_ = std::move(set);
}

void Tween::BindVector(std::function<Vector3()> get, std::function<void(Vector3)> set) {
    kind_ = Kind::Vector;
    getVector_ = std::move(get);
    setVector_ = std::move(set);
}

// The requested end is kept in end_ because SetRelative may still follow; Begin works out to_ from
// it.
void Tween::Setup(Vector3 from, Vector3 to, float duration) {
    from_ = from;
    end_ = to;
    duration_ = std::max(duration, 0.f);
}

void Tween::Reset() {
    const auto generation = generation_;
    getFloat_ = nullptr;
    setFloat_ = nullptr;
    getVector_ = nullptr;
    setVector_ = nullptr;
    onUpdate_ = nullptr;
    onComplete_ = nullptr;
    target_.reset();
    link_ = {};
    kind_ = Kind::None;
    from_ = to_ = end_ = originFrom_ = originTo_ = Vector3{};
    duration_ = position_ = delay_ = delayLeft_ = 0;
    loops_ = 1;
    completedLoops_ = 0;
    ease_ = Ease::OutQuad;
    loopType_ = LoopType::Restart;
    live_ = started_ = backward_ = relative_ = unscaled_ = paused_ = inSequence_ = hasTarget_ = linked_ =
        false;
    generation_ = generation;
}

void Tween::SetDelay(float delay) {
    delay_ = std::max(delay, 0.f);
    // Until the tween has started, a new delay restarts the countdown in full. Afterwards it
    // counts only for Length and the next Rewind.
    if (!started_) delayLeft_ = delay_;
}

void Tween::SetLoops(int count, LoopType type) {
    loops_ = count < 0 ? -1 : std::max(count, 1);
    loopType_ = type;
}

void Tween::SetTarget(std::weak_ptr<bool> token) {
    target_ = std::move(token);
    hasTarget_ = true;
}

void Tween::SetLink(GameObject& object) {
    SetTarget(object.life().Watch());
    link_ = object.handle();
    linked_ = true;
}

bool Tween::Asleep() const {
    if (!linked_) return false;
    const GameObject* object = link_.get();
    // A vanished object does not count as asleep, so Advance still runs and can report TargetLost.
    return object && !object->activeInHierarchy();
}

TweenProgress Tween::Advance(float dt) {
    if (TargetLost()) return TweenProgress::TargetLost;
    if (delayLeft_ > 0.f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.f) return TweenProgress::Running;
        // Time left over from the delay goes into the animation: with 0.1 left and a dt of 0.25,
        // the tween starts 0.15 in.
        dt = -delayLeft_;
        delayLeft_ = 0.f;
    }
    if (!started_) Begin();
    // A zero duration finishes at once whatever the loop count; the loop below would never end for
    // an endless one.
    if (duration_ <= 0.f) {
        position_ = duration_;
        Apply();
        return TweenProgress::Finished;
    }
    position_ += dt;
    // One long step can cross several loops. With duration 1, three loops and position 2.25, two
    // loops are counted and the value is applied at 0.25 of the third.
    while (position_ >= duration_ - kArrived) {
        ++completedLoops_;
        if (loops_ >= 0 && completedLoops_ >= loops_) {
            position_ = duration_;
            Apply();
            return TweenProgress::Finished;
        }
        // Arrival is accepted slightly early, so the difference can be just below zero.
        position_ = std::max(position_ - duration_, 0.f);
        NextLoop();
    }
    Apply();
    return TweenProgress::Running;
}

void Tween::Rewind() {
    delayLeft_ = delay_;
    position_ = 0;
    completedLoops_ = 0;
    backward_ = false;
    // started_ stays set, so Begin does not read the getter again; the origins undo any
    // Incremental shift.
    if (started_) {
        from_ = originFrom_;
        to_ = originTo_;
    }
}

TweenProgress Tween::AdvanceThroughEnd() {
    return Advance(Remaining() + (Endless() ? 0.f : kOvershoot));
}

TweenProgress Tween::FastForward() {
    // Allowing just one loop more makes the tween finite, so Advance can return Finished.
    if (Endless()) loops_ = completedLoops_ + 1;
    return AdvanceThroughEnd();
}

void Tween::NotifyComplete() const {
    if (onComplete_) onComplete_();
}

void Tween::Retire() {
    live_ = false;
    ++generation_;
}

bool Tween::HasTarget(const std::weak_ptr<bool>& token) const {
    // Compares ownership, which still works after the token has expired. hasTarget_ keeps a tween
    // without a target from matching an empty token.
    return hasTarget_ && !target_.owner_before(token) && !token.owner_before(target_);
}

float Tween::Length() const {
    return delay_ + duration_ * static_cast<float>(loops_ < 0 ? 1 : loops_);
}

float Tween::Remaining() const {
    const int loops = Endless() ? completedLoops_ + 1 : loops_;
    return delayLeft_ + duration_ * static_cast<float>(loops - completedLoops_) - position_;
}

void Tween::Begin() {
    started_ = true;
    if (getFloat_) from_ = Vector3{getFloat_(), 0.f, 0.f};
    if (getVector_) from_ = getVector_();
    to_ = relative_ ? from_ + end_ : end_;
    originFrom_ = from_;
    originTo_ = to_;
}

void Tween::NextLoop() {
    switch (loopType_) {
        case LoopType::Yoyo:
            backward_ = !backward_;
            break;
        // A tween from 0 to 10 next runs from 10 to 20.
        case LoopType::Incremental: {
            const Vector3 step = to_ - from_;
            from_ = to_;
            to_ = to_ + step;
            break;
        }
        case LoopType::Restart:
            break;
    }
}

// Blends as from * (1 - e) + to * e so both ends land exactly on their values.
void Tween::Apply() {
    const float p = duration_ > 0.f ? position_ / duration_ : 1.f;
    const float e = Evaluate(ease_, backward_ ? 1.f - p : p);
    const Vector3 value = from_ * (1.f - e) + to_ * e;
    if (kind_ == Kind::Float && setFloat_) setFloat_(value.x);
    if (kind_ == Kind::Vector && setVector_) setVector_(value);
    if (onUpdate_) onUpdate_();
}

bool Tween::TargetLost() const {
    return hasTarget_ && !IsAlive(target_);
}

}  // namespace engine
