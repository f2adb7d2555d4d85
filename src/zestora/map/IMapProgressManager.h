#pragma once

namespace Zestora::Scripts::MapScripts {

// Where the map reads and writes the stars of each level.
class IMapProgressManager {
public:
    virtual ~IMapProgressManager() = default;
    [[nodiscard]] virtual int LoadLevelStarsCount(int level) const = 0;
    virtual void SaveLevelStarsCount(int level, int starsCount) = 0;
    virtual void ClearLevelProgress(int level) = 0;
};

}  // namespace Zestora::Scripts::MapScripts
