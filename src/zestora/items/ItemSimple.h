#pragma once
#include "zestora/items/ItemKind.h"

namespace Zestora::Scripts::Items {

// Kind component of a simple coloured piece.
class ItemSimple : public ItemKind {
public:
    [[nodiscard]] bool Handles(ItemsTypes type) const override { return type == ItemsTypes::NONE; }
    // A simple piece has no pair effect of its own: a special partner plays its own.
    void Check(Item* item1, Item* item2) override;
};

}  // namespace Zestora::Scripts::Items
