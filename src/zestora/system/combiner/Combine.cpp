/*
 * Collects the pieces of one combination and measures its reach across and down. AddAt keeps
 * running counts that suit pieces arriving in scan order, while CorrectCombine recounts from the
 * finished list for regions gathered in another order.
 */
#include "zestora/system/combiner/Combine.h"

#include <algorithm>
#include <map>

#include "zestora/items/Item.h"
#include "zestora/level/Square.h"

namespace Zestora::Scripts::System::Combiner {

int Combine::ColOf(const Items::Item* piece) {
    return piece && piece->square ? piece->square->col : -1;
}

int Combine::RowOf(const Items::Item* piece) {
    return piece && piece->square ? piece->square->row : -1;
}

void Combine::addingItem(Items::Item* piece) {
    if (!piece) {
        // Null only clears the current piece; the list and counts stay.
        addingItem_ = nullptr;
        return;
    }
    AddAt(piece, ColOf(piece), RowOf(piece));
}

void Combine::AddAt(Items::Item* piece, int col, int row) {
    addingItem_ = piece;
    color = piece->color;
    if (items.empty() || col != lastCol_) {
        // A step sideways: the run goes on while it stays in the row it started in.
        if (latestItemPositionH.y > -1 && static_cast<float>(row) != latestItemPositionH.y) {
            hCount = 1;
        } else {
            hCount += 1;
        }
        latestItemPositionH = {static_cast<float>(col), static_cast<float>(row)};
    } else if (row != lastRow_) {
        if (latestItemPositionV.x > -1 && static_cast<float>(col) != latestItemPositionV.x) {
            vCount = 1;
        } else {
            vCount += 1;
        }
        latestItemPositionV = {static_cast<float>(col), static_cast<float>(row)};
    }
    // The first piece counts both ways, so a column of three goes 1, 2, 3 in vCount while hCount
    // stays 1.
    if (hCount >= 1 && vCount == 0) vCount = 1;
    items.push_back(piece);
    lastCol_ = col;
    lastRow_ = row;
}

void Combine::CorrectCombine() {
    std::map<int, int> perRow, perCol;
    for (const Items::Item* piece : items) {
        perRow[RowOf(piece)] += 1;
        perCol[ColOf(piece)] += 1;
    }
    hCount = static_cast<int>(perCol.size());
    vCount = static_cast<int>(perRow.size());
    // Equal spans can hide a staircase: (0,0), (1,0), (1,1), (2,1), (2,2) spans three columns and
    // three rows, yet its fullest row and column hold two, so both counts become 2.
    if (hCount == vCount && hCount >= 1) {
        const auto largest = [](const std::map<int, int>& groups) {
            int best = 0;
            for (const auto& [line, count] : groups) best = std::max(best, count);
            return best;
        };
        hCount = largest(perRow);
        vCount = largest(perCol);
    }
}

// Appends to what is already there, so start from a fresh combination.
void Combine::ConvertToCombine(const std::vector<Items::Item*>& list) {
    for (Items::Item* piece : list) addingItem(piece);
    CorrectCombine();
}

// CombineManager reuses pooled objects, so a field left out here would carry over into a later
// search.
void Combine::Reset() {
    items.clear();
    vCount = hCount = 0;
    latestItemPositionH = latestItemPositionV = {-1, -1};
    color = 0;
    nextType = Items::ItemsTypes::NONE;
    triggerItem = mainSearchItem = nullptr;
    dir = {};
    addingItem_ = nullptr;
    lastCol_ = lastRow_ = -1;
}

}  // namespace Zestora::Scripts::System::Combiner
