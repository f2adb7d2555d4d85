/*
 * Supplies the boost offers and the life refill price for the level's shops. Load reads the config
 * asset and copies over only what passes its checks, while Defaults gives the built-in table when
 * the asset cannot be loaded. Find then looks an offer up by boost type.
 */
#include "zestora/menus/ShopConfig.h"

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

namespace Zestora::Scripts::Menus {

ShopConfig ShopConfig::Defaults() {
    ShopConfig c;
    // Each row gives type, price in gems, count, title and description: the first sells three for
    // 20 gems. The type must be a string ParseBoostType knows, as these rows skip the checks in
    // Load.
    c.boosts = {{"Packages", 20, 3, "Wrapped Pieces", "Two wrapped pieces join the board at the start."},
                {"Stripes", 20, 3, "Striped Pieces", "Two striped pieces join the board at the start."},
                {"MulticolorCandy", 30, 3, "Colour Bomb", "A colour bomb joins the board at the start."},
                {"Marmalade", 25, 3, "Marmalade", "A marmalade piece joins the board at the start."},
                {"ExtraMoves", 25, 3, "+5 Moves", "Five more moves when you need them."},
                {"ExtraTime", 25, 3, "+30 Seconds", "Thirty more seconds on the clock."},
                {"Bomb", 30, 3, "Bomb", "Blows up the pieces around the square you pick."},
                {"FreeMove", 20, 3, "Free Swap", "Swap any two neighbours, match or not."},
                {"ExplodeArea", 35, 3, "Big Blast", "Clears a wide area of the board."}};
    c.lifeRefillPrice = 30;
    return c;
}

ShopConfig ShopConfig::Load(engine::Assets& assets) {
    std::optional<ShopConfig> loaded = assets.Load<ShopConfig>(kPath);
    if (!loaded) {
        engine::Log(std::string("ShopConfig: using the built-in prices, ") + kPath + " is missing or broken");
        return Defaults();
    }
    ShopConfig c;
    c.lifeRefillPrice = loaded->lifeRefillPrice;
    // Zero is accepted and makes the refill free.
    if (c.lifeRefillPrice < 0) {
        engine::Log(std::string("ShopConfig: ") + kPath + " lifeRefillPrice is negative, using 30");
        c.lifeRefillPrice = 30;
    }
    for (std::size_t i = 0; i < loaded->boosts.size(); ++i) {
        const ShopBoost& b = loaded->boosts[i];
        // A price of 0 with a count of 1 passes, a count of 0 does not. If every entry is dropped
        // the shop ends up empty; the defaults do not step in.
        if (!b.boostType() || b.boostType() == Level::BoostType::None || b.price < 0 || b.count < 1) {
            engine::Log(std::string("ShopConfig: ") + kPath + " /boosts/" + std::to_string(i) +
                        " dropped (unknown type, negative price or count below 1)");
            continue;
        }
        c.boosts.push_back(b);
    }
    return c;
}

// With duplicates the first entry wins. The pointer leads into boosts, so it is valid only until
// that list changes or the config goes away.
const ShopBoost* ShopConfig::Find(Level::BoostType type) const {
    for (const ShopBoost& b : boosts)
        if (b.boostType() == type) return &b;
    return nullptr;
}

}  // namespace Zestora::Scripts::Menus
