/*
 * Keeps at most one sweep task running, which moves the object along a straight line again and
 * again. Starting a sweep stops the one before it, and the task's own loop has no exit.
 */
#include "tavorin/tutorial/TavHandTutorial.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/task/Waits.h"

namespace Tavorin::Scripts::Tutorial {

void TavHandTutorial::PrepareAnimateHand(engine::Vector3 StartPos, engine::Vector3 EndPos) {
    StopSweep();
    sweep_ = StartTask(Sweep(StartPos, EndPos));
}

void TavHandTutorial::StopSweep() {
    if (IsTaskRunning(sweep_)) StopTask(sweep_);
    sweep_ = {};
}

engine::Task TavHandTutorial::Sweep(engine::Vector3 StartPos, engine::Vector3 EndPos) {
    const engine::Vector3 offset{0.5f, -0.5f, 0};
    for (;;) {
        transform().position(StartPos);
        engine::Vector3 from = transform().position() + offset;
        engine::Vector3 to = EndPos + offset;
        from.z = to.z = 0;
        const float distance = (to - from).Magnitude();
        const double startTime = engine().clock().fixedTime();
        float progress = 0;
        while (progress < 1) {
            co_await engine::FixedStep{};
            // Two equal points are a sweep of no length: it is over at once.
            progress = distance > 0
                           ? static_cast<float>(engine().clock().fixedTime() - startTime) * kSpeed / distance
                           : 1;
            // At a distance of 8, speed 4 gives progress 0.5 after one second and 1 after two. The
            // clamp keeps a late step from passing the end.
            const float t = std::clamp(progress, 0.f, 1.f);
            engine::Vector3 at = from + (to - from) * t;
            at.z = 0;
            transform().position(at);
        }
        // The object rests at the end for one more step before the next pass returns it to the
        // start.
        co_await engine::FixedStep{};
    }
}

}  // namespace Tavorin::Scripts::Tutorial
