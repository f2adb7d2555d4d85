#pragma once
#include <vector>

#include "engine/task/Task.h"
#include "zestora/items/ItemKind.h"

namespace Zestora::Scripts::Level {
class Square;
}

namespace Zestora::Scripts::Items {

// Kind component of a striped piece; clears its column (vertical) or its row (horizontal).
class ItemStriped : public ItemKind {
public:
    [[nodiscard]] bool Handles(ItemsTypes type) const override {
        return type == ItemsTypes::VERTICAL_STRIPED || type == ItemsTypes::HORIZONTAL_STRIPED;
    }
    void Check(Item* item1, Item* item2) override;
    // Going off: the piece's row or column is cleared.
    void OnItemDestroyed(Item& item, Item* explodedItem) override;

    // The pieces of the row (horizontal stripe) or the column (vertical stripe) through `square`.
    [[nodiscard]] std::vector<Item*> GetList(const Level::Square& square) const;
    // The squares of the row (HORIZONTAL_STRIPED) or the column (VERTICAL_STRIPED) through `square`.
    [[nodiscard]] static std::vector<Level::Square*> GetSquaresInRow(const Level::Square& square,
                                                                     ItemsTypes type);
    // Two swapped striped pieces clear the row and the column through item1's square.
    void CheckStripes(Item* item1, Item* item2);
    // A striped piece swapped with a wrapped piece clears three rows and three columns.
    engine::Task CheckStripePackage(Item* item1, Item* item2);

private:
    // Destroys the explodable pieces on the squares and damages their blocks.
    static void ClearSquares(const std::vector<Level::Square*>& squares, Item* explodedItem);
};

}  // namespace Zestora::Scripts::Items
