#include "zestora/items/Item.h"
#include "zestora/level/LevelData.h"

namespace Zestora::Scripts::Level {

void LevelData::ItemDestroyed(const Items::Item& item, int fieldIndex) {
    for (TargetCounter& t : TargetCounters)
        if (t.collectingAction == CollectingTypes::Destroy && t.Counts(item)) t.Collect(fieldIndex);
}

void LevelData::BlockDestroyed(SquareTypes type, int fieldIndex) {
    for (TargetCounter& t : TargetCounters)
        if (t.collectingAction == CollectingTypes::Destroy && t.CountsBlock(type)) t.Collect(fieldIndex);
}

}  // namespace Zestora::Scripts::Level
