/*
 * Keeps the piece uncombinable while this kind is enabled and counts the hits its glass takes.
 */
#include "zestora/items/ItemShuiPingZi.h"

#include "engine/Engine.h"
#include "zestora/items/Item.h"

namespace Zestora::Scripts::Items {

void ItemShuiPingZi::OnEnable() {
    if (Item* piece = item()) piece->Combinable = false;
}

void ItemShuiPingZi::OnDisable() {
    if (Item* piece = item()) piece->Combinable = true;
}

bool ItemShuiPingZi::Crack() {
    const auto now = static_cast<std::int64_t>(engine().clock().frameCount());
    // Tested before the glass: with glass 1, a hit in frame 10 leaves 0, another in frame 10 still
    // returns true, and one in frame 11 returns false.
    if (now == crackFrame_) return true;
    if (glass <= 0) return false;
    --glass;
    crackFrame_ = now;
    if (Item* piece = item()) piece->anim.SetTrigger("crack");
    return true;
}

}  // namespace Zestora::Scripts::Items
