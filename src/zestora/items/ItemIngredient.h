#pragma once
#include "zestora/items/ItemKind.h"

namespace Zestora::Scripts::Items {

// Kind component of a collectable that must reach the bottom.
class ItemIngredient : public ItemKind {
public:
    [[nodiscard]] bool Handles(ItemsTypes type) const override { return type == ItemsTypes::INGREDIENT; }
};

}  // namespace Zestora::Scripts::Items
