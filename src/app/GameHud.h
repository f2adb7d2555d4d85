#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/ui/UiBuilders.h"
#include "engine/render/ui/UiButton.h"
#include "zestora/level/BoostType.h"

namespace Zestora::Scripts::Core {
class LevelManager;
}

namespace app {

// Share of the screen height the HUD covers above and below the field together.
inline constexpr float kHudReservedHeight = 0.42f;

// The level's HUD on `canvas`: moves or time, targets, score bar with stars, pause button and the
// in-level boost buttons (given to the controller), plus the banners and praise words.
void BuildGameHud(engine::GameObject& canvas, Zestora::Scripts::Core::LevelManager& controller);

// One round boost button (face, symbol, ring while selected, count badge) with its BoostIcon of
// `type` and its look; the caller binds its tap.
engine::UiButton& BuildBoostButton(engine::GameObject& parent, Zestora::Scripts::Level::BoostType type,
                                   const engine::UiPlace& place);
// Where the bar puts a boost's button, from the bar's middle.
float BoostBarX(Zestora::Scripts::Level::BoostType type);
// The bar's middle from the bottom of the screen and its height.
inline constexpr float kBoostBarY = 12 + 56;

}  // namespace app
