#pragma once
#include <chrono>
#include <cstdint>

namespace engine {

// Game time for one engine. A virtual clock advances a fixed step per frame, as fast as the CPU
// allows; a real clock measures the wall time between frames. Scaled time stops at time scale 0;
// unscaled time always runs.
class Clock {
public:
    static Clock Virtual(double step = 1.0 / 60.0);
    static Clock Real();

    // Starts a frame: advances by the virtual step, or by the real time since the last frame.
    void BeginFrame();
    // Starts a frame of an explicit length (tools that skip idle frames).
    void BeginFrame(double unscaledDelta);

    [[nodiscard]] bool isVirtual() const { return virtual_; }
    [[nodiscard]] double virtualStep() const { return step_; }
    void virtualStep(double step) { step_ = step; }

    [[nodiscard]] float deltaTime() const { return static_cast<float>(delta_); }
    [[nodiscard]] float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    [[nodiscard]] double time() const { return time_; }
    [[nodiscard]] double unscaledTime() const { return unscaledTime_; }
    [[nodiscard]] std::uint64_t frameCount() const { return frame_; }

    [[nodiscard]] float timeScale() const { return scale_; }
    void timeScale(float scale) { scale_ = scale < 0 ? 0 : scale; }

    [[nodiscard]] float fixedDeltaTime() const { return static_cast<float>(fixedStep_); }
    void fixedDeltaTime(double step) { fixedStep_ = step > 1e-4 ? step : 1e-4; }
    [[nodiscard]] double fixedTime() const { return fixedTime_; }
    // How many fixed steps this frame owes; each call to TakeFixedStep consumes one.
    [[nodiscard]] bool TakeFixedStep();

    // Longest frame that counts; a stall (debugger, window drag) does not jump the game ahead.
    [[nodiscard]] double maximumDeltaTime() const { return maxDelta_; }
    void maximumDeltaTime(double d) { maxDelta_ = d; }

    // The loop has just waited `seconds` on purpose, with nothing due (a still window): the next
    // frame counts that wait in full, beyond the longest frame (a virtual clock adds it to its
    // step), so timers and countdowns lose nothing. It owes no more fixed steps than a longest
    // frame would: nothing falls or moves while the loop waits, and a long wait must not end in a
    // burst of idle fixed steps.
    void Waited(double seconds);

private:
    Clock(bool isVirtual, double step) : virtual_(isVirtual), step_(step) {}
    using SteadyClock = std::chrono::steady_clock;

    bool virtual_;
    double step_;
    double delta_ = 0, unscaledDelta_ = 0;
    double time_ = 0, unscaledTime_ = 0;
    double fixedStep_ = 0.02, fixedTime_ = 0, fixedAccumulator_ = 0;
    double maxDelta_ = 1.0 / 3.0;
    double waited_ = 0;  // counted on top of the next frame (see Waited)
    float scale_ = 1;
    std::uint64_t frame_ = 0;
    SteadyClock::time_point last_{};
    bool started_ = false;
};

}  // namespace engine
