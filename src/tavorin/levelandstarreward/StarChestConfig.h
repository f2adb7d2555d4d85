#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/RunStatics.h"
#include "tavorin/rewards/RewardSingle.h"

namespace engine {
class Assets;
}

namespace Tavorin::Scripts::LevelAndStarReward {

// One star chest: it opens once the player's total stars reach `star` (a running total, so the
// entries carry rising values) and pays its boosts and lives.
struct StarChestSingle {
    int star = 0;
    std::vector<RewardSingle> rewards;
    int lifeCount = 0;
};

// The star chests in opening order, "ConfigAssets/StarChestConfig", loaded once and kept.
class StarChestConfig {
public:
    static constexpr const char* kPath = "ConfigAssets/StarChestConfig";
    // The cached asset.
    static std::unique_ptr<StarChestConfig> _instance;

    std::vector<StarChestSingle> starChestList;

    // The cached asset, loaded first when the cache is empty; null when it cannot be read.
    static const StarChestConfig* LoadFromResource(engine::Assets& assets);

    // The first chest whose threshold is exactly `star`, or null.
    [[nodiscard]] const StarChestSingle* getByStar(int star) const;

private:
    static inline const engine::RunStatics::Hook statics_{"StarChestConfig", _instance};
};

void from_json(const nlohmann::json& j, StarChestSingle& chest);
void from_json(const nlohmann::json& j, StarChestConfig& config);

}  // namespace Tavorin::Scripts::LevelAndStarReward
