#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace app {

// The boost tutorial of the game scene: its manager (also the map's giver of the two tutorial
// gifts) and, under the level, the overlay with the highlighted boost buttons, the pointing hand
// and the caption. `levelCanvas` holds the HUD's boost bar whose buttons the lesson swaps.
void BuildTutorialOverlay(engine::Scene& scene, engine::GameObject& levelRoot,
                          engine::GameObject& levelCanvas);

}  // namespace app
