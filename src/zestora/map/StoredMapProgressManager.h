#pragma once
#include <string>

#include "zestora/map/IMapProgressManager.h"

namespace engine {
class Prefs;
}

namespace Zestora::Scripts::MapScripts {

// The stars of level n live under "Level.00n.StarsCount", the key the level end and the wallet
// write as well.
class StoredMapProgressManager : public IMapProgressManager {
public:
    // The store the keys are read from; without one every level reads 0 and writes are dropped.
    void Bind(engine::Prefs* prefs) { prefs_ = prefs; }
    [[nodiscard]] engine::Prefs* bound() const { return prefs_; }

    [[nodiscard]] static std::string LevelKey(int level);

    [[nodiscard]] int LoadLevelStarsCount(int level) const override;
    void SaveLevelStarsCount(int level, int starsCount) override;
    void ClearLevelProgress(int level) override;

private:
    engine::Prefs* prefs_ = nullptr;
};

}  // namespace Zestora::Scripts::MapScripts
