#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetFields.h"
#include "zestora/level/BoostType.h"

namespace engine {
class Assets;
}

namespace Zestora::Scripts::Menus {

// One boost offer of the boost shop: `count` boosts of `type` for `price` gems.
struct ShopBoost {
    std::string type;
    int price = 0;
    int count = 1;
    std::string title;
    std::string description;

    [[nodiscard]] std::optional<Level::BoostType> boostType() const { return Level::ParseBoostType(type); }
};

// Prices of the level's shops, "Configs/Shop".
struct ShopConfig {
    static constexpr const char* kPath = "Configs/Shop";

    std::vector<ShopBoost> boosts;
    // Gems for filling the lives up to the cap.
    int lifeRefillPrice = 30;

    // The asset with bad entries dropped (logged); the built-in prices when it is missing or broken.
    [[nodiscard]] static ShopConfig Load(engine::Assets& assets);
    [[nodiscard]] static ShopConfig Defaults();
    // The offer for a boost, or null when the shop does not sell it.
    [[nodiscard]] const ShopBoost* Find(Level::BoostType type) const;
};

inline void from_json(const nlohmann::json& j, ShopBoost& b) {
    engine::Field(j, "type", b.type);
    engine::Field(j, "price", b.price);
    engine::Field(j, "count", b.count);
    engine::Field(j, "title", b.title);
    engine::Field(j, "description", b.description);
}

inline void from_json(const nlohmann::json& j, ShopConfig& c) {
    engine::Field(j, "boosts", c.boosts);
    engine::Field(j, "lifeRefillPrice", c.lifeRefillPrice);
}

}  // namespace Zestora::Scripts::Menus
