/*
 * Looks the Item up on the shared game object at each call, storing no pointer.
 */
#include "zestora/items/ItemKind.h"

#include "engine/core/GameObject.h"
#include "zestora/items/Item.h"

namespace Zestora::Scripts::Items {

Item* ItemKind::item() const {
    return gameObject().GetComponent<Item>();
}

}  // namespace Zestora::Scripts::Items
