#pragma once
#include "zestora/items/ItemKind.h"

namespace Zestora::Scripts::Items {

// Kind component of a spiral piece.
class ItemSpiral : public ItemKind {
public:
    [[nodiscard]] bool Handles(ItemsTypes type) const override { return type == ItemsTypes::SPIRAL; }
};

}  // namespace Zestora::Scripts::Items
