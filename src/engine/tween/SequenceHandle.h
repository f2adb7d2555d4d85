#pragma once
#include <functional>
#include <memory>

#include "engine/core/Lifetime.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Sequence;
class Tweens;

// Names one sequence; inert once it has ended. Steps can be added until its first tick.
class SequenceHandle {
public:
    SequenceHandle() = default;

    // The tween is driven by this sequence from now on, never on its own.
    SequenceHandle& Append(const TweenHandle& tween);
    // Starts the tween together with the tween appended before it.
    SequenceHandle& Join(const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> fn);
    // count -1 loops for ever; every loop replays the steps from their first start values.
    SequenceHandle& SetLoops(int count);
    SequenceHandle& SetUnscaled(bool unscaled = true);
    SequenceHandle& SetTarget(std::weak_ptr<bool> lifeToken);
    SequenceHandle& OnComplete(std::function<void()> fn);
    SequenceHandle& Pause();
    SequenceHandle& Play();
    void Kill(bool complete = false);

    [[nodiscard]] bool IsActive() const;

private:
    friend class Tweens;
    SequenceHandle(Handle<Tweens> owner, TweenId id) : owner_(std::move(owner)), id_(id) {}
    [[nodiscard]] Sequence* Resolve() const;
    [[nodiscard]] Sequence* ResolveUnstarted() const;

    Handle<Tweens> owner_;
    TweenId id_;
};

}  // namespace engine
