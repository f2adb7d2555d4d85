#pragma once
#include "zestora/items/ItemKind.h"

namespace Zestora::Scripts::Items {

// Kind component of a spiral piece: it never matches and falls like any other; a match beside
// it, an explosion, a beam or a colour bomb's lightning destroys it. Spirals come from spiral
// sources (SpiralBlock squares) when the level loads, or are placed by the level.
class ItemSpiral : public ItemKind {
public:
    [[nodiscard]] bool Handles(ItemsTypes type) const override { return type == ItemsTypes::SPIRAL; }
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Zestora::Scripts::Items
