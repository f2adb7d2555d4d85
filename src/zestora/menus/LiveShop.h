#pragma once
#include "engine/core/Lifetime.h"
#include "engine/core/RunStatics.h"
#include "zestora/menus/MenuPopup.h"
#include "zestora/menus/ShopConfig.h"

namespace Zestora::Scripts::Menus {

// Fills the lives up to the cap for gems. Children it fills in: "Panel/Lives/Count",
// "Panel/Message", "Panel/Buy/Text", "Panel/Buy/Price/Amount".
class LiveShop : public MenuPopup {
public:
    static inline LiveShop* THIS = nullptr;

    // Read from "Configs/Shop" each time the shop opens (the asset is cached).
    ShopConfig config = ShopConfig::Defaults();

    // Pays the refill price and restores every life; short of gems it only shows the gem shop,
    // with full lives it does nothing.
    void BuyClicked();
    void CloseClicked();

protected:
    void OnOpen() override;

private:
    engine::InstanceSlot<LiveShop> slot_{THIS, this};

    static inline const engine::RunStatics::Hook statics_{"LiveShop", THIS};
};

}  // namespace Zestora::Scripts::Menus
