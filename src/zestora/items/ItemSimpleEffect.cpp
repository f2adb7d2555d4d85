/*
 * Passes a swap on to a special partner, which becomes item1 in its own Check.
 */
#include "zestora/items/Item.h"
#include "zestora/items/ItemSimple.h"

namespace Zestora::Scripts::Items {

void ItemSimple::Check(Item* item1, Item* item2) {
    if (item2 && item2->currentType != ItemsTypes::NONE) item2->Check(item2, item1);
}

}  // namespace Zestora::Scripts::Items
