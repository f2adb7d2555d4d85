#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/RunStatics.h"
#include "tavorin/rewards/RewardSingle.h"

namespace engine {
class Assets;
}

// The chest of one level: paid once the level is unlocked.
struct LevelChestSingle {
    int level = 0;
    std::vector<RewardSingle> rewards;
    int lifeCount = 0;
};

// The level chests in rising level order, "ConfigAssets/LevelChestConfig", loaded once and kept.
class LevelChestConfig {
public:
    static constexpr const char* kPath = "ConfigAssets/LevelChestConfig";
    // The cached asset.
    static std::unique_ptr<LevelChestConfig> _instance;

    std::vector<LevelChestSingle> levelChestList;

    // The cached asset, loaded first when the cache is empty; null when it cannot be read.
    static const LevelChestConfig* LoadFromResource(engine::Assets& assets);

    // The first chest of exactly `level`, or null.
    [[nodiscard]] const LevelChestSingle* getByLevel(int level) const;

private:
    static inline const engine::RunStatics::Hook statics_{"LevelChestConfig", _instance};
};

void from_json(const nlohmann::json& j, LevelChestSingle& chest);
void from_json(const nlohmann::json& j, LevelChestConfig& config);
