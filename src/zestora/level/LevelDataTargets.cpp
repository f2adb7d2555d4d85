#include <algorithm>

#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/LevelData.h"

namespace Zestora::Scripts::Level {

void LevelData::ItemDestroyed(const Items::Item& item, int fieldIndex) {
    for (TargetCounter& t : TargetCounters)
        if (t.collectingAction == CollectingTypes::Destroy && t.Counts(item)) t.Collect(fieldIndex);
}

void LevelData::BlockDestroyed(SquareTypes type, int fieldIndex) {
    for (TargetCounter& t : TargetCounters) {
        const bool counts =
            t.collectingAction == CollectingTypes::Destroy || t.collectingAction == CollectingTypes::Clear;
        if (counts && t.CountsBlock(type)) t.Collect(fieldIndex);
    }
}

void LevelData::SquareSpread(int fieldIndex) {
    for (TargetCounter& t : TargetCounters)
        if (t.collectingAction == CollectingTypes::Spread) t.Collect(fieldIndex);
}

void LevelData::ItemCollected(const Items::Item& item, int fieldIndex) {
    for (TargetCounter& t : TargetCounters)
        if (t.collectingAction == CollectingTypes::ReachBottom && t.Counts(item)) t.Collect(fieldIndex);
}

// NOTE: read literally, "a target has NotFinishUntilMoveOut" would hold every such level until its
// last move, whatever the board shows. The level waits only while a piece such a target collects
// is still on the active field (the level validator allows the flag only on kinds the board never
// makes by itself, so the wait always ends).
bool LevelData::WaitForMoveOut() const {
    const auto* controller = Core::LevelManager::THIS;
    const FieldBoard* board = controller ? controller->field() : nullptr;
    if (!board) return false;
    const std::vector<Items::Item*> pieces = board->GetItems(false, nullptr, true);
    return std::any_of(TargetCounters.begin(), TargetCounters.end(), [&](const TargetCounter& t) {
        return t.NotFinishUntilMoveOut &&
               std::any_of(pieces.begin(), pieces.end(), [&](const Items::Item* p) { return t.Counts(*p); });
    });
}

}  // namespace Zestora::Scripts::Level
