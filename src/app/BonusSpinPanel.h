#pragma once
#include "engine/core/GameObject.h"

namespace engine {
class Scene;
}

namespace app {

// The daily wheel of the map: its manager, the pause between video spins (one countdown kept
// across scene loads), the wheel panel under the menus' canvas "CanvasGlobal" (hidden until
// opened) and the wheel button of the map's `hud` canvas. The reward panel it hands the sector
// to is built by BuildGeneralRewardPanel.
void BuildBonusSpin(engine::Scene& scene, engine::GameObject& canvasGlobal, engine::GameObject& hud);

// The general reward panel under "CanvasGlobal", above every menu built before it.
void BuildGeneralRewardPanel(engine::Scene& scene, engine::GameObject& canvasGlobal);

}  // namespace app
