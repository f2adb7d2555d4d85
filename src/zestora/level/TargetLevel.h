#pragma once
#include <string>
#include <vector>

#include "zestora/items/ItemsTypes.h"
#include "zestora/level/CollectingTypes.h"
#include "zestora/level/SetCount.h"
#include "zestora/level/SquareTypes.h"

namespace Zestora::Scripts::Level {

// Definition of one target: what is collected, how, and how many.
struct TargetLevel {
    // Short name for logs and the target display ("red", "jelly").
    std::string name;
    CollectingTypes collectingAction = CollectingTypes::Destroy;
    SetCount setCount = SetCount::Manually;
    bool NotFinishUntilMoveOut = false;
    // What counts: pieces of `color` (-1 any colour) and `itemType`, or blocks of `squareType`
    // (when not NONE).
    int color = -1;
    Items::ItemsTypes itemType = Items::ItemsTypes::NONE;
    SquareTypes squareType = SquareTypes::NONE;
    // Manually: the count to collect on each field (index = sub-level - 1); a missing entry is 0.
    std::vector<int> counts;

    [[nodiscard]] bool CountsBlocks() const { return squareType != SquareTypes::NONE; }
    [[nodiscard]] int CountForField(std::size_t fieldIndex) const {
        return fieldIndex < counts.size() ? counts[fieldIndex] : 0;
    }
};

}  // namespace Zestora::Scripts::Level
