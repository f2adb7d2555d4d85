#pragma once
#include "engine/core/Lifetime.h"
#include "engine/core/RunStatics.h"
#include "zestora/level/BoostType.h"
#include "zestora/menus/MenuPopup.h"
#include "zestora/menus/ShopConfig.h"

namespace Zestora::Scripts::Menus {

// Sells one boost for gems: the offer of "Configs/Shop" for the boost it was opened with.
// Children it fills in: "Panel/Header/Title", "Panel/Description", "Panel/Owned", "Panel/Buy/Text".
class BoostShop : public MenuPopup {
public:
    static inline BoostShop* THIS = nullptr;

    // Read from "Configs/Shop" each time the shop opens (the asset is cached).
    ShopConfig config = ShopConfig::Defaults();

    // Shows the shop for `type`.
    void Open(Level::BoostType type);
    [[nodiscard]] Level::BoostType boost() const { return boost_; }
    // Pays the price and adds the boosts; short of gems it only shows the gem shop.
    void BuyClicked();
    void CloseClicked();

protected:
    void OnOpen() override;

private:
    Level::BoostType boost_ = Level::BoostType::Packages;
    // Open() chose the boost; otherwise a boost button of the level opened the shop for its own.
    bool openedForBoost_ = false;
    bool forLevelButton_ = false;
    engine::InstanceSlot<BoostShop> slot_{THIS, this};

    static inline const engine::RunStatics::Hook statics_{"BoostShop", THIS};
};

}  // namespace Zestora::Scripts::Menus
