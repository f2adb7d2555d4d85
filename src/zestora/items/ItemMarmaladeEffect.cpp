#include "zestora/items/Item.h"
#include "zestora/items/ItemMarmalade.h"
#include "zestora/items/SpecialEffects.h"

namespace Zestora::Scripts::Items {

void ItemMarmalade::Check(Item* item1, Item* item2) {
    if (item1 && item2) {
        if (item2->currentType == ItemsTypes::MULTICOLOR) {
            item2->Check(item2, item1);
        } else if (item2->currentType != ItemsTypes::NONE) {
            // The flight itself is content of its own; paired with a special piece, the two set
            // each other off where they stand.
            item2->DestroyItem(true, true, item1, false, false);
            item1->DestroyItem(true, true, item2, false, false);
        }
    }
    SpecialEffects::FindMatches();
}

}  // namespace Zestora::Scripts::Items
