#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "zestora/items/ItemsTypes.h"

namespace Zestora::Scripts::Items {
class Item;
}

namespace Zestora::Scripts::System::Combiner {

// One combination of same-coloured pieces: its pieces in the order they were added, how far it
// reaches across and down, its colour and the special kind it creates.
class Combine {
public:
    [[nodiscard]] Items::Item* addingItem() const { return addingItem_; }
    // Adds a piece and counts it into the horizontal or vertical extent.
    void addingItem(Items::Item* piece);
    // The same for a piece whose square (col, row) the caller already knows.
    void AddAt(Items::Item* piece, int col, int row);

    // Recounts the extents of a region built from a neighbourhood search.
    void CorrectCombine();
    // Adds every piece in order, then recounts.
    void ConvertToCombine(const std::vector<Items::Item*>& list);
    // Back to a fresh combination (the piece list keeps its storage).
    void Reset();

    std::vector<Items::Item*> items;
    int vCount = 0;
    int hCount = 0;
    engine::Vector2 latestItemPositionH{-1, -1};
    engine::Vector2 latestItemPositionV{-1, -1};
    int color = 0;
    Items::ItemsTypes nextType = Items::ItemsTypes::NONE;
    Items::Item* triggerItem = nullptr;
    engine::Vector2 dir;
    Items::Item* mainSearchItem = nullptr;

    // Column and row of a piece's square; (-1, -1) for a piece that is on no square.
    [[nodiscard]] static int ColOf(const Items::Item* piece);
    [[nodiscard]] static int RowOf(const Items::Item* piece);

private:
    Items::Item* addingItem_ = nullptr;
    // Square of the last piece added.
    int lastCol_ = -1;
    int lastRow_ = -1;
};

}  // namespace Zestora::Scripts::System::Combiner
