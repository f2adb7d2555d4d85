/*
 * Recomputes the bar's fill from the current score on every update, keeping the last value while
 * there is no level controller.
 */
#include "zestora/level/ProgressBarScript.h"

#include <algorithm>

#include "zestora/core/LevelManager.h"

namespace Zestora::Scripts::Level {

void ProgressBarScript::Update() {
    auto* controller = Core::LevelManager::THIS;
    if (!controller) return;
    const int top = controller->levelData.star3;
    // A threshold of zero would divide by zero, so the bar stays empty.
    fill = top > 0 ? std::clamp(static_cast<float>(Core::LevelManager::GetScore()) / static_cast<float>(top),
                                0.f, 1.f)
                   : 0.f;
}

}  // namespace Zestora::Scripts::Level
