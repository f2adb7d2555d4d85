#pragma once
#include <optional>

#include "zestora/level/LevelData.h"

namespace engine {
class Assets;
}

namespace Zestora::Scripts::Level {

// Finds level definitions among the assets and hands them out ready for play.
class LoadingManager {
public:
    // The definition of level `level` ("Levels/Level_<n>", else entry n - 1 of "Levels/LevelConfigs")
    // as a fresh copy with its target counters made. Missing or bad definitions give nullopt and a
    // log line naming the file and the field; `levelData` (the level now in play, may be null) is
    // left untouched so the caller can stay where it was.
    [[nodiscard]] static std::optional<LevelData> LoadForPlay(engine::Assets& assets, int level,
                                                              const LevelData* levelData = nullptr);
    // The number of level assets ("Level_<n>") under "Levels".
    [[nodiscard]] static int GetLastLevelNum(engine::Assets& assets);
};

}  // namespace Zestora::Scripts::Level
