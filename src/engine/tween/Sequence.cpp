/*
 * Plays a list of tweens, intervals and callbacks along one timeline. Steps are only collected at
 * first; the first Advance or FastForward lays them out with start times, and each tick then
 * drives the steps its time span has reached. Tweens are held by id and looked up through the
 * owner at each use, so one that has vanished is skipped. User callbacks run in the middle of a
 * tick and may retire the sequence, which is why live_ is checked again after them.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Lifetime.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Tolerance for float sums that end just short of a step's or the sequence's length.
constexpr float kArrived = 1e-5f;
constexpr float kOvershoot = 1e-3f;

}  // namespace

void Sequence::AddTween(TweenId tween, bool join) {
    Step step;
    step.kind = StepKind::Tween;
    step.join = join;
    step.tween = tween;
    steps_.push_back(std::move(step));
}

void Sequence::AddInterval(float seconds) {
    Step step;
    step.kind = StepKind::Interval;
    step.length = std::max(seconds, 0.f);
    steps_.push_back(std::move(step));
}

void Sequence::AddCallback(std::function<void()> fn) {
    Step step;
    step.kind = StepKind::Callback;
    step.callback = std::move(fn);
    steps_.push_back(std::move(step));
}

void Sequence::Reset() {
    const auto generation = generation_;
    steps_.clear();
    onComplete_ = nullptr;
    target_.reset();
    time_ = length_ = 0;
    loops_ = 1;
    completedLoops_ = 0;
    live_ = started_ = unscaled_ = paused_ = hasTarget_ = false;
    generation_ = generation;
}

void Sequence::SetTarget(std::weak_ptr<bool> token) {
    target_ = std::move(token);
    hasTarget_ = true;
}

TweenProgress Sequence::Advance(float dt, Tweens& owner) {
    if (TargetLost()) return TweenProgress::TargetLost;
    if (!started_) Layout(owner);
    for (;;) {
        // Each pass plays at most to the end of the loop and carries the rest of dt over: with
        // length 1, time 0.9 and dt 0.3, it plays 0.1 and takes 0.2 into the next loop.
        const float t0 = time_;
        const float t1 = std::min(time_ + dt, length_);
        dt -= t1 - t0;
        time_ = t1;
        DriveSteps(t0, t1, owner);
        if (!live_ || time_ < length_ - kArrived) return TweenProgress::Running;
        ++completedLoops_;
        if (loops_ >= 0 && completedLoops_ >= loops_) return TweenProgress::Finished;
        Rewind(owner);
        // NOTE: an empty endless sequence plays one loop per tick rather than spinning here.
        if (dt <= 0.f || length_ <= 0.f) return TweenProgress::Running;
    }
}

TweenProgress Sequence::FastForward(Tweens& owner) {
    if (!started_) Layout(owner);
    if (loops_ < 0) loops_ = completedLoops_ + 1;
    // With length 2, 3 loops, 1 completed and time 0.5, this leaves 2 * 2 - 0.5 = 3.5 seconds. The
    // overshoot keeps rounding from stopping the last loop short.
    const float left = length_ * static_cast<float>(loops_ - completedLoops_) - time_;
    return Advance(left + kOvershoot, owner);
}

void Sequence::NotifyComplete() const {
    if (onComplete_) onComplete_();
}

void Sequence::RetireTweens(Tweens& owner) const {
    for (const Step& step : steps_) {
        if (step.kind == StepKind::Tween) owner.RetireTween(step.tween);
    }
}

// Clearing live_ also stops a DriveSteps pass under way before its next step.
void Sequence::Retire() {
    live_ = false;
    ++generation_;
}

bool Sequence::HasTarget(const std::weak_ptr<bool>& token) const {
    // Neither token ordering before the other means both share one control block, a test that
    // still works once the target has expired. hasTarget_ is needed because two empty tokens would
    // match as well.
    return hasTarget_ && !target_.owner_before(token) && !token.owner_before(target_);
}

// Example: a 2 s tween, a joined 1 s tween, a 0.5 s interval and a callback start at 0, 0, 2 and
// 2.5, and the length is 2.5.
void Sequence::Layout(Tweens& owner) {
    started_ = true;
    float end = 0;
    float lastStart = 0;
    for (Step& step : steps_) {
        if (step.kind == StepKind::Interval) {
            step.start = end;
            end += step.length;
            continue;
        }
        if (step.kind == StepKind::Callback) {
            step.start = end;
            continue;
        }
        const Tween* tween = owner.Resolve(step.tween);
        // A tween that no longer resolves takes up no time.
        step.length = tween ? tween->Length() : 0.f;
        step.start = step.join ? lastStart : end;
        // Only tweens move lastStart, so several joins in a row share one start.
        lastStart = step.start;
        end = std::max(end, step.start + step.length);
    }
    length_ = end;
}

// Steps are visited in the order they were added, so a callback appended after a tween runs after
// that tween's last update even when one tick covers both.
void Sequence::DriveSteps(float t0, float t1, Tweens& owner) {
    for (std::size_t i = 0; i < steps_.size() && live_; ++i) {
        Step& step = steps_[i];
        if (step.done || t1 < step.start) continue;
        if (step.kind == StepKind::Callback) {
            // Marked before the call, so the step is not touched after user code has run.
            step.done = true;
            if (step.callback) step.callback();
        } else if (step.kind == StepKind::Tween) {
            DriveTween(step, t0, t1, owner);
        }
    }
}

void Sequence::DriveTween(Step& step, float t0, float t1, Tweens& owner) {
    Tween* tween = owner.Resolve(step.tween);
    if (!tween) {
        step.done = true;
        return;
    }
    // A step that begins inside this tick gets only its own share: with start 1, a tick from 0.9
    // to 1.2 advances the tween by 0.2.
    const float local0 = std::max(t0 - step.start, 0.f);
    const float local1 = t1 - step.start;
    const bool last = local1 >= step.length - kArrived;
    const TweenProgress progress = last ? tween->AdvanceThroughEnd() : tween->Advance(local1 - local0);
    step.done = last;
    if (progress == TweenProgress::TargetLost) {
        step.done = true;
        owner.RetireTween(step.tween);
    } else if (progress == TweenProgress::Finished && owner.Resolve(step.tween)) {
        step.done = true;
        tween->NotifyComplete();
    }
}

void Sequence::Rewind(Tweens& owner) {
    time_ = 0;
    for (Step& step : steps_) {
        // Clearing the mark on callbacks too makes them run again in each loop.
        step.done = false;
        if (step.kind != StepKind::Tween) continue;
        if (Tween* tween = owner.Resolve(step.tween)) tween->Rewind();
    }
}

bool Sequence::TargetLost() const {
    return hasTarget_ && !IsAlive(target_);
}

}  // namespace engine
