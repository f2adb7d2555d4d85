#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/task/TaskHandle.h"

namespace Zestora::Scripts::Level {

// A collected piece flying to the target display. Listed in the controller's `animateItems`
// while it exists.
class AnimateItems : public engine::Component {
public:
    // The flight counts for a target (the controller waits for such flights).
    bool target = false;

    void OnEnable() override;
    void OnDestroy() override;
    // Flies to `destination` (world) in `duration` seconds, then destroys its object.
    engine::TaskHandle Fly(engine::Vector3 destination, float duration);

private:
    bool listed_ = false;
};

}  // namespace Zestora::Scripts::Level
