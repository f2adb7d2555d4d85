#pragma once
#include "zestora/items/ItemKind.h"

namespace Zestora::Scripts::Items {

// Kind component of a flying piece that hits a target square.
class ItemMarmalade : public ItemKind {
public:
    [[nodiscard]] bool Handles(ItemsTypes type) const override { return type == ItemsTypes::MARMALADE; }
    // With a colour bomb the bomb plays the pair; with another special piece both go off.
    void Check(Item* item1, Item* item2) override;
};

}  // namespace Zestora::Scripts::Items
