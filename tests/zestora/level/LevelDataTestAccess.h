#pragma once
#include "zestora/level/LevelData.h"

namespace Zestora::Scripts::Level {

// Builds definitions by hand, as a level file would give them.
struct LevelDataTestAccess {
    static void SetLimit(LevelData& level, int limit) { level.limit = limit; }
};

}  // namespace Zestora::Scripts::Level
