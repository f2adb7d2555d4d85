/*
 * Takes the piece out of combinations while this kind is enabled and restores it on disable.
 */
#include "zestora/items/ItemSpiral.h"

#include "zestora/items/Item.h"

namespace Zestora::Scripts::Items {

void ItemSpiral::OnEnable() {
    if (Item* piece = item()) piece->Combinable = false;
}

void ItemSpiral::OnDisable() {
    if (Item* piece = item()) piece->Combinable = true;
}

}  // namespace Zestora::Scripts::Items
