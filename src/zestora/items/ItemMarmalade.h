#pragma once
#include "engine/task/Task.h"
#include "zestora/items/ItemKind.h"

namespace Zestora::Scripts::Level {
class Square;
}

namespace Zestora::Scripts::Items {

// Kind component of a flying piece. When it goes off it flies to a square that matters for the
// level's targets and strikes it: the piece there is destroyed and the block there takes a hit.
// Where it flies, first match wins: a time bomb (the one closest to going off); a block an open
// target still asks for; on a jelly-spreading level, when it took off from jelly, a square without
// jelly (it lands jelly there); a piece an open target still asks for; any plain piece.
// Swapped with a striped or wrapped piece it carries that piece along and sets it off where it
// lands; two flying pieces both fly; with a colour bomb the bomb plays the pair.
class ItemMarmalade : public ItemKind {
public:
    static constexpr float kFlightSeconds = 0.6f;
    // The kind the flight carries and sets off where it lands (NONE: it only strikes).
    ItemsTypes carried = ItemsTypes::NONE;

    [[nodiscard]] bool Handles(ItemsTypes type) const override { return type == ItemsTypes::MARMALADE; }
    void Check(Item* item1, Item* item2) override;
    void OnItemDestroyed(Item& item, Item* explodedItem) override;
    [[nodiscard]] bool KeepsPieceOnDestroy() const override { return true; }
    // The square the flight aims at now, or null when the field offers none.
    [[nodiscard]] Level::Square* ChooseTarget() const;

private:
    engine::Task Flight();
    void Land(Level::Square& target, bool spreadJelly);
};

}  // namespace Zestora::Scripts::Items
