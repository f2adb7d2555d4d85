#pragma once
#include <vector>

#include "zestora/level/FieldData.h"
#include "zestora/level/LIMIT.h"
#include "zestora/level/TargetCounter.h"
#include "zestora/level/TargetObject.h"

namespace Zestora::Scripts::Items {
class Item;
}
namespace Zestora::Scripts::Core {
class LevelManager;
}

namespace Zestora::Scripts::Level {

// The level in play: a plain object, copied freely (copies are deep).
class LevelData {
public:
    int levelNum = 1;
    std::vector<FieldData> fields;
    LIMIT limitType = LIMIT::MOVES;
    int colorLimit = 4;
    int star1 = 1000;
    int star2 = 2000;
    int star3 = 3000;
    bool enableMarmalade = false;
    int currentSublevelIndex = 0;
    TargetObject targetObject;
    std::vector<TargetCounter> TargetCounters;

    // The active field's definition; a level without fields yields an empty 0 × 0 field.
    [[nodiscard]] FieldData& GetField();
    [[nodiscard]] const FieldData& GetField() const;
    [[nodiscard]] int maxRows() const { return GetField().maxRows; }
    [[nodiscard]] int maxCols() const { return GetField().maxCols; }
    // Moves or seconds left; the level file sets it, then only the controller spends and grants it.
    [[nodiscard]] int Limit() const { return limit; }

    [[nodiscard]] bool IsTotalTargetReached() const;
    [[nodiscard]] bool IsTargetReachedSublevel() const;
    // Some target that keeps the level going while its pieces are on the board still sees one of
    // them on the active field.
    [[nodiscard]] bool WaitForMoveOut() const;
    void SetItemTarget(Items::Item& item);
    // A piece of field `fieldIndex` (0-based) was destroyed: the targets that collect it count it.
    void ItemDestroyed(const Items::Item& item, int fieldIndex);
    // The last layer of a block of `type` on field `fieldIndex` went: the block targets count it.
    void BlockDestroyed(SquareTypes type, int fieldIndex);
    // A square of field `fieldIndex` was newly covered with jelly: the spreading targets count it.
    void SquareSpread(int fieldIndex);
    // A piece of field `fieldIndex` reached its goal (an ingredient at the bottom): the targets
    // that collect it that way count it.
    void ItemCollected(const Items::Item& item, int fieldIndex);
    // Makes one counter per target of `targetObject` (the old counters are dropped).
    void InitTargets();

private:
    friend class Core::LevelManager;
    friend class LevelFile;
    // Defined by the tests that build definitions by hand.
    friend struct LevelDataTestAccess;
    int limit = 20;
};

}  // namespace Zestora::Scripts::Level
