#pragma once
#include "engine/core/RunStatics.h"

namespace engine {
class Engine;
}

namespace Zestora::Scripts::Core {

// What the map tells the player when a level cannot be started from it: that a level is still
// locked, or that its definition cannot be loaded. The game layer publishes its notices in
// `instance` while the map lives.
class IMapNotices {
public:
    static inline IMapNotices* instance = nullptr;
    virtual ~IMapNotices() = default;

    // A locked level's button was tapped.
    virtual void LevelLocked(int level) = 0;
    // Level `level` was to be opened but its definition cannot be loaded.
    virtual void LevelNotLoaded(int level) = 0;

    // Whether level `level` loads for play; when it does not, the notices are told (the log names
    // the file and the field) and nothing else happens.
    [[nodiscard]] static bool LevelOpens(engine::Engine& engine, int level);

private:
    static inline const engine::RunStatics::Hook statics_{"IMapNotices", instance};
};

}  // namespace Zestora::Scripts::Core
