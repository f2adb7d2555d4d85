#pragma once
#include "engine/Engine.h"

namespace app {

// Fills the "game" scene's map root ("LevelsMap") with the level map: the painted landscape, the
// winding road with a button per level, the player's marker, the map camera on "Camera", the map's
// HUD and the popup screen. With `gameDecidesStart` the scene also carries the loading-canvas system
// that takes a new player straight into level 1. Call after the controller's camera exists.
void BuildMap(engine::Scene& scene, bool gameDecidesStart);

// The map's templates: the idle circle effect and the loading popup.
void RegisterMapTemplates(engine::Engine& engine);

}  // namespace app
