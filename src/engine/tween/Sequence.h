#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Tweens;

// A timeline of tweens, intervals and callbacks played in order (joined tweens run alongside
// the step before them). The sequence drives its tweens; Tweens ticks the sequence. Steps are laid
// out when it starts, so settings made on an appended tween still count.
class Sequence {
public:
    Sequence() = default;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    void AddTween(TweenId tween, bool join);
    void AddInterval(float seconds);
    void AddCallback(std::function<void()> fn);
    // Clears the steps; the generation survives so old ids stay stale.
    void Reset();

    void SetLoops(int count) { loops_ = count < 0 ? -1 : (count < 1 ? 1 : count); }
    void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
    void SetPaused(bool paused) { paused_ = paused; }
    void SetTarget(std::weak_ptr<bool> token);
    void OnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }

    [[nodiscard]] TweenProgress Advance(float dt, Tweens& owner);
    // Plays out what is left; an endless sequence finishes its current loop.
    [[nodiscard]] TweenProgress FastForward(Tweens& owner);
    void NotifyComplete() const;
    // Kills the tweens it holds; they belong to no one else.
    void RetireTweens(Tweens& owner) const;

    void Activate() { live_ = true; }
    void Retire();
    [[nodiscard]] bool Live() const { return live_; }
    [[nodiscard]] bool Started() const { return started_; }
    [[nodiscard]] std::uint32_t Generation() const { return generation_; }
    [[nodiscard]] bool Paused() const { return paused_; }
    [[nodiscard]] bool Unscaled() const { return unscaled_; }
    [[nodiscard]] bool HasTarget(const std::weak_ptr<bool>& token) const;

private:
    enum class StepKind : std::uint8_t { Tween, Interval, Callback };
    struct Step {
        StepKind kind = StepKind::Interval;
        bool join = false;
        bool done = false;
        TweenId tween;
        float start = 0;
        float length = 0;
        std::function<void()> callback;
    };

    void Layout(Tweens& owner);
    void DriveSteps(float t0, float t1, Tweens& owner);
    void DriveTween(Step& step, float t0, float t1, Tweens& owner);
    void Rewind(Tweens& owner);
    [[nodiscard]] bool TargetLost() const;

    std::vector<Step> steps_;
    std::function<void()> onComplete_;
    std::weak_ptr<bool> target_;
    float time_ = 0;
    float length_ = 0;
    int loops_ = 1;
    int completedLoops_ = 0;
    std::uint32_t generation_ = 1;
    bool live_ = false;
    bool started_ = false;
    bool unscaled_ = false;
    bool paused_ = false;
    bool hasTarget_ = false;
};

}  // namespace engine
