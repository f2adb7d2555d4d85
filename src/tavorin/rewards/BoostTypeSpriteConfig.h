#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/RunStatics.h"
#include "zestora/level/BoostType.h"

namespace engine {
class Assets;
}

// The icon of every boost kind, of the package and of a life, by picture name (drawn by
// RewardIconPicture). Loaded once from "ConfigAssets/BoostTypeSpriteConfig" and kept.
class BoostTypeSpriteConfig {
public:
    static constexpr const char* kPath = "ConfigAssets/BoostTypeSpriteConfig";
    // The cached asset.
    static std::unique_ptr<BoostTypeSpriteConfig> _instance;

    std::string ExtraMovesSprite, StripesSprite, ExtraTimeSprite, BombSprite, MulticolorCandySprite,
        MFreeMoveSprite, ExplodeAreaSprite, MarmaladeSprite, packageSprite, lifeSprite;

    // The cached asset, loaded first when the cache is empty; null when it cannot be read.
    static const BoostTypeSpriteConfig* LoadFromResource(engine::Assets& assets);

    // `None` and any value outside the list give the stripes icon.
    [[nodiscard]] const std::string& getByEnum(Zestora::Scripts::Level::BoostType type) const;
    [[nodiscard]] const std::string& getLifeSprite() const { return lifeSprite; }

private:
    static inline const engine::RunStatics::Hook statics_{"BoostTypeSpriteConfig", _instance};
};

void from_json(const nlohmann::json& j, BoostTypeSpriteConfig& config);
