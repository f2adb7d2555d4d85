#pragma once
#include "engine/core/GameObject.h"

namespace Zestora::Scripts::Core {
class LevelManager;
}

namespace app {

// Share of the screen height the HUD covers above and below the field together.
inline constexpr float kHudReservedHeight = 0.42f;

// The level's HUD on `canvas`: moves or time, targets, score bar with stars, pause button and the
// in-level boost buttons (given to the controller), plus the banners and praise words.
void BuildGameHud(engine::GameObject& canvas, Zestora::Scripts::Core::LevelManager& controller);

}  // namespace app
