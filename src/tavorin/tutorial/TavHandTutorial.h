#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"

namespace Tavorin::Scripts::Tutorial {

// Sweeps its object (the pointing hand) from one point to another and again, at a steady speed,
// stepped with the fixed physics step, until it is disabled or destroyed.
class TavHandTutorial : public engine::Component {
public:
    static constexpr float kSpeed = 4;  // world units per second

    void PrepareAnimateHand(engine::Vector3 StartPos, engine::Vector3 EndPos);
    void StopSweep();
    [[nodiscard]] bool sweeping() const { return IsTaskRunning(sweep_); }

    void OnDisable() override { StopSweep(); }

private:
    engine::Task Sweep(engine::Vector3 StartPos, engine::Vector3 EndPos);

    engine::TaskHandle sweep_;
};

}  // namespace Tavorin::Scripts::Tutorial
