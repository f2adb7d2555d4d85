#pragma once
#include <string>

#include "engine/core/Component.h"
#include "zestora/core/TavShopGiftDTO.h"

// One product of the gem shop: its store identifier and the pack a completed purchase grants.
class TavProducts : public engine::Component {
public:
    std::string productsId;
    Zestora::Scripts::Core::TavShopGiftDTO waitedPurchaseGems;
    // Registered as consumable when true, non-consumable otherwise.
    bool Consumable = true;
};
