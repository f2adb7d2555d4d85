#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// Runs every tween and sequence of one engine. Storage for `capacity` tweens is made up front, so
// that many running at once never allocate per tick; beyond it the pool grows (logged).
// Tweens start on the tick after they are made; start values are read when the delay is over.
// Tweens and sequences made or killed from a callback during Tick are added or removed after it.
// A new tween eases OutQuad until SetEase says otherwise.
class Tweens {
public:
    static constexpr std::size_t kDefaultCapacity = 800;

    explicit Tweens(std::size_t capacity = kDefaultCapacity);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    TweenHandle To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    TweenHandle To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                   float duration);
    TweenHandle Value(float from, float to, float duration, std::function<void(float)> onUpdate);
    TweenHandle Value(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> onUpdate);
    TweenHandle DelayedCall(float delay, std::function<void()> fn);
    SequenceHandle NewSequence();

    void Tick(float scaledDelta, float unscaledDelta);
    // Ends everything without completion callbacks.
    void KillAll();
    void KillTarget(const std::weak_ptr<bool>& lifeToken);

    // Live tweens plus live sequences; a sequence's tweens count as well. A tween held by its
    // inactive linked object does not count.
    [[nodiscard]] std::size_t ActiveCount() const;
    // Tween slots allocated so far.
    [[nodiscard]] std::size_t Capacity() const { return tweens_.size(); }

private:
    friend class TweenHandle;
    friend class SequenceHandle;
    friend class Sequence;

    std::uint32_t CreateTween(Vector3 from, Vector3 to, float duration);
    [[nodiscard]] TweenHandle HandleOf(std::uint32_t index);
    [[nodiscard]] Tween* Resolve(TweenId id) const;
    [[nodiscard]] Sequence* ResolveSequence(TweenId id) const;
    void Adopt(TweenId sequence, const TweenHandle& tween, bool join);
    void KillTween(TweenId id, bool complete);
    void KillSequence(TweenId id, bool complete);
    void RetireTween(TweenId id);
    void RetireSequence(TweenId id);
    void StepTween(std::uint32_t index, float scaledDelta, float unscaledDelta);
    void StepSequence(std::uint32_t index, float scaledDelta, float unscaledDelta);
    void Reclaim();
    void ReclaimTweens();
    void ReclaimSequences();
    [[nodiscard]] std::uint32_t AcquireTweenSlot();
    [[nodiscard]] std::uint32_t AcquireSequenceSlot();
    void GrowTweens(std::size_t size);
    void GrowSequences(std::size_t size);

    LifeToken life_;
    // Slots are heap cells so a tween stays put while callbacks grow the pool.
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<std::uint32_t> freeTweens_;
    std::vector<std::uint32_t> activeTweens_;
    std::vector<std::uint32_t> pendingTweens_;
    std::vector<std::uint32_t> retiredTweens_;
    std::vector<std::unique_ptr<Sequence>> sequences_;
    std::vector<std::uint32_t> freeSequences_;
    std::vector<std::uint32_t> activeSequences_;
    std::vector<std::uint32_t> pendingSequences_;
    std::vector<std::uint32_t> retiredSequences_;
    std::size_t live_ = 0;
    // Live tweens linked to an object; while none are, ActiveCount walks nothing.
    std::size_t linked_ = 0;
    int busy_ = 0;
};

}  // namespace engine
