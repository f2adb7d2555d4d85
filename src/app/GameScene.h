#pragma once
#include <string>

#include "engine/Engine.h"
#include "zestora/core/LevelRequest.h"

namespace app {

// The level scene "game": the time source, the sound switches' seed, the controller on the camera,
// the wallet, the menus' registry (its life shop with a lives widget), the fields' parent, the
// level canvas with its HUD and banners, and the map with the lives widget in its header. `request` is
// the level it opens (none: the game's own flow decides).
void BuildGameScene(engine::Scene& scene, Zestora::Scripts::Core::LevelRequest request);

// The content templates the level asks for by path: the field board with its view, floating
// scores, the special pieces' and boosts' effects, the bonus trails, the tap-to-skip hint.
void RegisterGameTemplates(engine::Engine& engine);

// The game's scene and templates registered on `engine` as "game", opening the requested level.
void RegisterGame(engine::Engine& engine, Zestora::Scripts::Core::LevelRequest request);

}  // namespace app
