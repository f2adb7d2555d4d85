#pragma once
#include <functional>

#include "engine/core/RunStatics.h"

namespace Zestora::Scripts::Core {

// What the level controller asks of the level chest on map entry. The chest manager of the game
// layer publishes itself in `instance` while it lives; an empty slot means there is no chest.
class ILevelChest {
public:
    static inline ILevelChest* instance = nullptr;
    virtual ~ILevelChest() = default;

    [[nodiscard]] virtual bool isCanGetReward() = 0;
    // Pays the chest of level + 1 and calls `action` once the player closed the reward window.
    virtual void rewardByLevelId(int level, std::function<void()> action) = 0;

private:
    static inline const engine::RunStatics::Hook statics_{"ILevelChest", instance};
};

}  // namespace Zestora::Scripts::Core
