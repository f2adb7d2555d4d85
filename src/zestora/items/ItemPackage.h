#pragma once
#include "zestora/items/ItemKind.h"

namespace Zestora::Scripts::Items {

// Kind component of a wrapped piece; explodes its surroundings a moment after it is hit.
class ItemPackage : public ItemKind {
public:
    [[nodiscard]] bool Handles(ItemsTypes type) const override { return type == ItemsTypes::PACKAGE; }
    // The piece stays on its square until its explosion (ItemDestroyAnimation) ends it.
    [[nodiscard]] bool KeepsPieceOnDestroy() const override { return true; }
    void Check(Item* item1, Item* item2) override;
    void OnItemDestroyed(Item& item, Item* explodedItem) override;
};

}  // namespace Zestora::Scripts::Items
