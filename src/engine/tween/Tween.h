#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/tween/Easing.h"

namespace engine {

class GameObject;

enum class LoopType : std::int32_t { Restart, Yoyo, Incremental };

enum class TweenProgress : std::int32_t { Running, Finished, TargetLost };

// Slot index plus the generation it was handed out with; a stale id resolves to nothing.
struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

// One animated value (a float or a Vector3) with its timing. Lives in a pooled slot of Tweens,
// which hands out ids; a float uses the x lane only.
class Tween {
public:
    Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    void BindFloat(std::function<float()> get, std::function<void(float)> set);
    void BindVector(std::function<Vector3()> get, std::function<void(Vector3)> set);
    // With a getter bound, `from` is replaced by the getter's value when the tween starts.
    void Setup(Vector3 from, Vector3 to, float duration);
    // Clears bindings and callbacks; the generation survives so old ids stay stale.
    void Reset();

    void SetEase(Ease ease) { ease_ = ease; }
    void SetDelay(float delay);
    void SetLoops(int count, LoopType type);
    void SetRelative(bool relative) { relative_ = relative; }
    void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
    void SetTarget(std::weak_ptr<bool> token);
    // Targets the object and holds the tween while the object is inactive in the hierarchy.
    void SetLink(GameObject& object);
    void SetPaused(bool paused) { paused_ = paused; }
    void SetInSequence() { inSequence_ = true; }
    void OnUpdate(std::function<void()> fn) { onUpdate_ = std::move(fn); }
    void OnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }

    [[nodiscard]] TweenProgress Advance(float dt);
    // Back to before the delay, keeping the captured start (a looping sequence replays it).
    void Rewind();
    // Plays out the delay and every loop left; an endless tween only finishes its current loop.
    [[nodiscard]] TweenProgress AdvanceThroughEnd();
    // Like AdvanceThroughEnd, but an endless tween finishes too.
    [[nodiscard]] TweenProgress FastForward();
    void NotifyComplete() const;

    void Activate() { live_ = true; }
    void Retire();
    [[nodiscard]] bool Live() const { return live_; }
    [[nodiscard]] std::uint32_t Generation() const { return generation_; }
    [[nodiscard]] bool Paused() const { return paused_; }
    [[nodiscard]] bool Unscaled() const { return unscaled_; }
    [[nodiscard]] bool InSequence() const { return inSequence_; }
    [[nodiscard]] bool Endless() const { return loops_ < 0; }
    [[nodiscard]] bool HasTarget(const std::weak_ptr<bool>& token) const;
    [[nodiscard]] bool Linked() const { return linked_; }
    // Linked to an object that still exists but is inactive in the hierarchy: the tween holds.
    [[nodiscard]] bool Asleep() const;
    // Delay plus every loop; an endless tween counts one loop.
    [[nodiscard]] float Length() const;

private:
    enum class Kind : std::uint8_t { None, Float, Vector };

    void Begin();
    [[nodiscard]] float Remaining() const;
    void NextLoop();
    void Apply();
    [[nodiscard]] bool TargetLost() const;

    Kind kind_ = Kind::None;
    std::function<float()> getFloat_;
    std::function<void(float)> setFloat_;
    std::function<Vector3()> getVector_;
    std::function<void(Vector3)> setVector_;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
    std::weak_ptr<bool> target_;
    Handle<GameObject> link_;

    Vector3 from_;
    Vector3 to_;
    Vector3 end_;
    Vector3 originFrom_;
    Vector3 originTo_;
    float duration_ = 0;
    float position_ = 0;
    float delay_ = 0;
    float delayLeft_ = 0;
    int loops_ = 1;
    int completedLoops_ = 0;
    Ease ease_ = Ease::OutQuad;
    LoopType loopType_ = LoopType::Restart;
    std::uint32_t generation_ = 1;
    bool live_ = false;
    bool started_ = false;
    bool backward_ = false;
    bool relative_ = false;
    bool unscaled_ = false;
    bool paused_ = false;
    bool inSequence_ = false;
    bool hasTarget_ = false;
    bool linked_ = false;
};

}  // namespace engine
