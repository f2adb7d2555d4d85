/*
 * Reads the star chest list from its asset and looks chests up by threshold. The first successful
 * LoadFromResource fills _instance, which keeps ownership; later calls return the same object
 * without loading again.
 */
#include "tavorin/levelandstarreward/StarChestConfig.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

namespace Tavorin::Scripts::LevelAndStarReward {

std::unique_ptr<StarChestConfig> StarChestConfig::_instance;

const StarChestConfig* StarChestConfig::LoadFromResource(engine::Assets& assets) {
    // A failed load leaves the cache empty, so the next call tries, and logs, again.
    if (!_instance) {
        if (auto loaded = assets.Load<StarChestConfig>(kPath))
            _instance = std::make_unique<StarChestConfig>(std::move(*loaded));
        if (!_instance) engine::Log(std::string("StarChestConfig: ") + kPath + " cannot be read");
    }
    return _instance.get();
}

const StarChestSingle* StarChestConfig::getByStar(int star) const {
    // The match is exact, not a range: with thresholds 10 and 30, a total of 20 gives null.
    for (const StarChestSingle& chest : starChestList)
        if (chest.star == star) return &chest;
    return nullptr;
}

void from_json(const nlohmann::json& j, StarChestSingle& chest) {
    engine::Field(j, "star", chest.star);
    engine::Field(j, "rewards", chest.rewards);
    engine::Field(j, "lifeCount", chest.lifeCount);
}

void from_json(const nlohmann::json& j, StarChestConfig& config) {
    engine::Field(j, "starChestList", config.starChestList);
}

}  // namespace Tavorin::Scripts::LevelAndStarReward
