#pragma once
#include "engine/core/GameObject.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace app {

// The daily menu and its reward panel "Daily" under "CanvasGlobal" (hidden until the first map
// entry of a day), and on the map's `hud` canvas the play button with the next level's number
// and the sale button.
void BuildDailyMenus(engine::Scene& scene, engine::GameObject& canvasGlobal, engine::GameObject& hud);

}  // namespace app
