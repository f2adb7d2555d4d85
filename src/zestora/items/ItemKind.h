#pragma once
#include "engine/core/Component.h"
#include "zestora/items/ItemsTypes.h"

namespace Zestora::Scripts::Items {

class Item;

// Behaviour of one kind of piece, a component beside the Item. Only the kind matching the piece's
// `currentType` is enabled.
class ItemKind : public engine::Component {
public:
    [[nodiscard]] virtual bool Handles(ItemsTypes type) const = 0;
    // Combination effect when two pieces meet (a swap); the plain kinds do nothing.
    virtual void Check(Item* /*item1*/, Item* /*item2*/) {}
    // The kind's effect when its piece is destroyed; `explodedItem` (may be null) set it off.
    virtual void OnItemDestroyed(Item& /*item*/, Item* /*explodedItem*/) {}
    // True for a kind whose destruction outlasts the usual fade (it explodes later, or works
    // through targets): the destroy path then leaves the piece alone after OnItemDestroyed and the
    // kind ends it itself with Item::EndDestroy.
    [[nodiscard]] virtual bool KeepsPieceOnDestroy() const { return false; }

    [[nodiscard]] Item* item() const;
};

}  // namespace Zestora::Scripts::Items
