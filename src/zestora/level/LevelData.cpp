/*
 * Selects the active field of a level and puts questions about its targets to the counters.
 * InitTargets builds those counters from targetObject, so it has to run before the target checks
 * reflect the level's definition.
 */
#include "zestora/level/LevelData.h"

#include <algorithm>

namespace Zestora::Scripts::Level {
namespace {

// One shared object, reset on every call, so whatever a caller wrote into it through the reference
// is gone at the next call.
FieldData& NoField() {
    static FieldData empty;
    empty = FieldData{};
    empty.maxRows = 0;
    empty.maxCols = 0;
    return empty;
}

}  // namespace

FieldData& LevelData::GetField() {
    if (fields.empty()) return NoField();
    // An index out of range gives the nearest field: with 3 fields, 5 gives the last and -1 the
    // first. The empty case must return earlier, since clamp needs an upper bound not below 0.
    const int i = std::clamp(currentSublevelIndex, 0, static_cast<int>(fields.size()) - 1);
    return fields[static_cast<std::size_t>(i)];
}

const FieldData& LevelData::GetField() const {
    return const_cast<LevelData*>(this)->GetField();
}

bool LevelData::IsTotalTargetReached() const {
    // With no counters this is true, so a level without targets counts as reached; the sublevel
    // check below behaves the same.
    return std::all_of(TargetCounters.begin(), TargetCounters.end(),
                       [](const TargetCounter& t) { return t.IsTotalTargetReached(); });
}

bool LevelData::IsTargetReachedSublevel() const {
    return std::all_of(TargetCounters.begin(), TargetCounters.end(),
                       [](const TargetCounter& t) { return t.IsTargetReachedSublevel(); });
}

void LevelData::SetItemTarget(Items::Item& item) {
    for (TargetCounter& t : TargetCounters) t.RegisterItem(item);
}

void LevelData::InitTargets() {
    // Progress held in the old counters is lost, and references to them become invalid.
    TargetCounters.clear();
    for (const TargetLevel& def : targetObject.targets) TargetCounters.emplace_back(def);
}

}  // namespace Zestora::Scripts::Level
