#pragma once
#include <vector>

#include "zestora/level/CollectingTypes.h"
#include "zestora/level/SquareTypes.h"
#include "zestora/level/TargetLevel.h"

namespace Zestora::Scripts::Items {
class Item;
}

namespace Zestora::Scripts::Level {

// One target of the level in play, with its open count.
class TargetCounter {
public:
    TargetCounter() = default;
    explicit TargetCounter(TargetLevel definition);

    // Open count in total (all fields).
    int count = 0;
    TargetLevel targetLevel;
    CollectingTypes collectingAction = CollectingTypes::Destroy;
    bool NotFinishUntilMoveOut = false;
    // Open count per field (index = sub-level - 1).
    std::vector<int> fieldCounts;

    // Recounts and returns the open count; `game` true counts for the running game.
    int GetCount(bool game);
    [[nodiscard]] bool IsTotalTargetReached() const;
    [[nodiscard]] bool IsTargetReachedSublevel() const;
    // Adds `i` to the open count (never below 0); reaching 0 asks the controller for the win check.
    void changeCount(int i);
    // A piece joined the board: the target notes it when it counts pieces like it.
    void RegisterItem(Items::Item& item);
    // The piece matches what this target collects.
    [[nodiscard]] bool Counts(const Items::Item& item) const;
    // The target collects blocks of this kind.
    [[nodiscard]] bool CountsBlock(SquareTypes type) const;
    // One piece or block of field `fieldIndex` (0-based) collected, when that field still needs one.
    void Collect(int fieldIndex);
    // Open count of one field (0-based); the total when the target has no per-field counts.
    [[nodiscard]] int FieldCount(int fieldIndex) const;
};

}  // namespace Zestora::Scripts::Level
