#pragma once
#include "engine/core/Component.h"
#include "zestora/level/BoostType.h"

namespace Zestora::Scripts::Level {

// One boost button; a locked button ignores taps.
class BoostIcon : public engine::Component {
public:
    BoostType type = BoostType::None;
    bool locked = false;

    void LockBoost() { locked = true; }
    void UnLockBoost() { locked = false; }
};

}  // namespace Zestora::Scripts::Level
