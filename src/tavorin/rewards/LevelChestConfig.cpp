/*
 * Loads the level chest list once into a static cache and looks chests up by exact level.
 */
#include "tavorin/rewards/LevelChestConfig.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

std::unique_ptr<LevelChestConfig> LevelChestConfig::_instance;

const LevelChestConfig* LevelChestConfig::LoadFromResource(engine::Assets& assets) {
    // After a failed load the cache stays empty and the next call tries again.
    if (!_instance) {
        if (auto loaded = assets.Load<LevelChestConfig>(kPath))
            _instance = std::make_unique<LevelChestConfig>(std::move(*loaded));
        if (!_instance) engine::Log(std::string("LevelChestConfig: ") + kPath + " cannot be read");
    }
    return _instance.get();
}

const LevelChestSingle* LevelChestConfig::getByLevel(int level) const {
    // The returned pointer refers to an element of levelChestList, so it is valid only while the
    // config lives and the list is not changed.
    for (const LevelChestSingle& chest : levelChestList)
        if (chest.level == level) return &chest;
    return nullptr;
}

void from_json(const nlohmann::json& j, LevelChestSingle& chest) {
    engine::Field(j, "level", chest.level);
    engine::Field(j, "rewards", chest.rewards);
    engine::Field(j, "lifeCount", chest.lifeCount);
}

void from_json(const nlohmann::json& j, LevelChestConfig& config) {
    engine::Field(j, "levelChestList", config.levelChestList);
}
