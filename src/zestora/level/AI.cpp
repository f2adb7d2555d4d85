#include "zestora/level/AI.h"

#include "engine/task/Waits.h"

namespace Zestora::Scripts::Level {

engine::Task AI::CheckPossibleCombines() {
    co_await engine::Seconds(1.0f);
    allowShowTip = true;
}

std::vector<Items::Item*> AI::GetMarmaladeCombines() { return {}; }

void AI::StartSearch() { StartTask(CheckPossibleCombines()); }

}  // namespace Zestora::Scripts::Level
