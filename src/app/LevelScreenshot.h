#pragma once
#include <string>

#include "engine/Engine.h"
#include "zestora/core/GameState.h"

namespace app {

// Brings the loaded level scene into `wanted` as a player would see it there, settled: the start
// menu before play (PrepareGame), the map (Map), the board (Playing and the states that only pass
// through it), the banner of a regeneration, the bonus sequence, and each popup fully open (Pause,
// PreFailed, BombFailed, GameOver, Win). `level` is the level the scene opens. On failure `error`
// says what did not happen.
bool StageLevelState(engine::Engine& engine, int level, Zestora::Scripts::Core::GameState wanted,
                     std::string& error);

// Whether the scene for `wanted` starts on the map instead of inside the level.
[[nodiscard]] bool StartsOnTheMap(Zestora::Scripts::Core::GameState wanted);

}  // namespace app
