/*
 * Advances game time frame by frame, scaled and unscaled, and gathers scaled time in an
 * accumulator that TakeFixedStep pays out in whole steps.
 */
#include "engine/time/Clock.h"

#include <algorithm>
#include <utility>

namespace engine {

Clock Clock::Virtual(double step) {
    return Clock(true, step);
}
Clock Clock::Real() {
    return Clock(false, 1.0 / 60.0);
}

void Clock::Waited(double seconds) {
    if (seconds > 0) waited_ += seconds;
}

void Clock::BeginFrame() {
    if (virtual_) {
        BeginFrame(step_ + waited_);
        return;
    }
    auto now = SteadyClock::now();
    // The first frame has no earlier reading in last_, so it counts as 0 seconds.
    double dt = started_ ? std::chrono::duration<double>(now - last_).count() : 0.0;
    last_ = now;
    started_ = true;
    BeginFrame(dt);
}

void Clock::BeginFrame(double unscaledDelta) {
    // The exchange spends the noted wait, so the raised cap holds for this frame alone: after
    // Waited(2) the default limit is 1/3 + 2 s.
    unscaledDelta = std::clamp(unscaledDelta, 0.0, maxDelta_ + std::exchange(waited_, 0.0));
    ++frame_;
    unscaledDelta_ = unscaledDelta;
    delta_ = unscaledDelta * scale_;
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
    fixedAccumulator_ += std::min(delta_, maxDelta_ * scale_);
}

bool Clock::TakeFixedStep() {
    if (fixedAccumulator_ + 1e-9 < fixedStep_) return false;
    fixedAccumulator_ -= fixedStep_;
    fixedTime_ += fixedStep_;
    return true;
}

}  // namespace engine
