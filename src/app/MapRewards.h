#pragma once
#include "engine/core/GameObject.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace app {

// The level chest of the map: its manager, asked by the game flow on every entry into the map,
// and its reward window (hidden until a chest pays).
void BuildLevelChest(engine::Scene& scene);

// The coin flight of the level-complete popup: the front end and its pooled effect under the
// menus' canvas "CanvasGlobal".
void BuildCoinFlight(engine::GameObject& canvasGlobal);

// The reward helper that lives for the whole run (made once).
void BuildRewardUtils(engine::Scene& scene);

// Every template the rewards ask for by path: the star chest window, the reward bubble, the coin.
void RegisterRewardTemplates(engine::Engine& engine);

}  // namespace app
