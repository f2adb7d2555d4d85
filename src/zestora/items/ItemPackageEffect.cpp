#include "engine/core/GameObject.h"
#include "zestora/items/Item.h"
#include "zestora/items/ItemDestroyAnimation.h"
#include "zestora/items/ItemPackage.h"
#include "zestora/items/PieceEffects.h"

namespace Zestora::Scripts::Items {

void ItemPackage::Check(Item* item1, Item* item2) {
    if (!item1 || !item2) return;
    const ItemsTypes other = item2->currentType;
    if (other == ItemsTypes::MULTICOLOR || other == ItemsTypes::MARMALADE || PieceEffects::IsStriped(other)) {
        item2->Check(item2, item1);
        return;
    }
    if (item1->currentType != ItemsTypes::PACKAGE || other != ItemsTypes::PACKAGE) return;
    item1->DestroyItem(true, true, item2, false, false);
    item2->DestroyItem(true, true, item1, false, false);
    // NOTE: a swap of two special pieces starts no resolution of its own; the loop waits for the
    // two explosions and then refills the field.
    PieceEffects::FindMatches();
}

void ItemPackage::OnItemDestroyed(Item& piece, Item* /*explodedItem*/) {
    ItemDestroyAnimation* animation = gameObject().GetComponent<ItemDestroyAnimation>();
    if (!animation) animation = &gameObject().AddComponent<ItemDestroyAnimation>();
    animation->item = &piece;
    animation->DestroyPackage(&piece);
}

}  // namespace Zestora::Scripts::Items
