#pragma once
#include "engine/Engine.h"

namespace app {

// The start scene "start": the loading canvas with its pictures (it survives into "game"), the
// scene loader and the start-up manager that loads "game" once everything is ready.
void BuildStartScene(engine::Scene& scene);

// Registers "start", "game" and "gameStatic" (the map and the level in one scene, as a player
// launches the game) with their templates, and sends every return to the map through the map
// switcher's scene.
void RegisterPlayerLaunch(engine::Engine& engine);

// Starts a run as `tavorin play` does: with a level, straight into its scene (with the run's
// persistent services); without, as a player launches the game, at the start scene.
void LaunchGame(engine::Engine& engine, int level);

}  // namespace app
