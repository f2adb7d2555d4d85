#pragma once
#include <cstdint>

#include "zestora/items/ItemKind.h"

namespace Zestora::Scripts::Items {

// Kind component of a bottle: a piece that never matches and falls like any other. A match beside
// it, an explosion, a beam or a colour bomb's lightning cracks its glass; the next such hit breaks
// it. Bottles come from bottle sources (ShuiPingZi squares) when the level loads.
class ItemShuiPingZi : public ItemKind {
public:
    // Hits the bottle stands before the one that breaks it.
    int glass = 1;

    [[nodiscard]] bool Handles(ItemsTypes type) const override { return type == ItemsTypes::ShuiPingZi; }
    void OnEnable() override;
    void OnDisable() override;
    // A hit: true when the glass takes it (the bottle stays). All parts of one blast reaching the
    // bottle in the same frame are one hit.
    bool Crack();

private:
    std::int64_t crackFrame_ = -1;
};

}  // namespace Zestora::Scripts::Items
