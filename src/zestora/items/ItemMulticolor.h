#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/task/Task.h"
#include "zestora/items/ItemKind.h"

namespace Zestora::Scripts::Level {
class FieldBoard;
}

namespace Zestora::Scripts::Items {

// Kind component of a colour bomb. Swapped with a piece it clears that piece's colour; with a
// striped, wrapped or flying piece it first turns that colour into copies of the partner; two
// colour bombs clear the whole field.
class ItemMulticolor : public ItemKind {
public:
    // Template of the lightning drawn from the bomb to each piece it hits.
    std::string LightningTemplate = "Templates/Effects/Lightning";
    // The squares this bomb hits turn into jelly.
    bool jellySpread = false;

    // Seconds between two pairs of hit pieces, and between two columns of a double bomb.
    static constexpr float kPairDelay = 0.2f;
    static constexpr float kColumnDelay = 0.1f;

    [[nodiscard]] bool Handles(ItemsTypes type) const override { return type == ItemsTypes::MULTICOLOR; }
    [[nodiscard]] bool KeepsPieceOnDestroy() const override { return true; }
    // Check(itself, other): the colour-bomb pair effects.
    void Check(Item* item1, Item* item2) override;
    // A bomb caught in a blast goes off on its own, clearing the colour of the piece that hit it.
    void OnItemDestroyed(Item& item, Item* explodedItem) override;

    void DestroyColor(int color);
    engine::Task SetTypeByColor(Item* item2);
    // Clears the field column by column; `col` is the bomb's colour (kept for the effect content).
    engine::Task DestroyDoubleMulticolor(int col, std::function<void()> callback);
    // Hits the pieces that still exist, two at a time, kPairDelay apart; then onFinished.
    engine::Task IterateItems(std::vector<Item*> items, std::function<void(Item*)> iterateItem,
                              std::function<void()> onFinished);

    // The bomb leaves the board without an effect of its own.
    static void SmoothDestroy(Item& bomb);

private:
    // Marks the bomb as destroying (nothing sets it off twice) and remembers its field.
    void BeginFiring(Item& bomb);
    void Finish();
    void Lightning(const Item& target);
    [[nodiscard]] std::vector<Item*> PiecesOfColor(int color, bool onlySimple) const;
    engine::Task DestroyColorTask(int color);

    engine::Handle<Level::FieldBoard> field_;
    // Set off by a blast rather than a swap: the destroy path is waiting for the bomb to end.
    bool endDestroyWhenDone_ = false;
};

}  // namespace Zestora::Scripts::Items
