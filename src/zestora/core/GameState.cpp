/*
 * Translates GameState values to their names and back through one shared table, so both directions
 * agree.
 */
#include "zestora/core/GameState.h"

#include "engine/core/EnumTable.h"

namespace Zestora::Scripts::Core {

namespace {

// Names are matched to values by position, so they must follow the enum's order: "Playing" is
// sixth and stands for 5.
constexpr auto kGameStateNames =
    engine::MakeEnumTable<GameState>("Map", "PrepareGame", "RegenLevel", "Tutorial", "Pause", "Playing",
                                     "PreFailed", "GameOver", "ChangeSubLevel", "PreWinAnimations", "Win",
                                     "WaitForPopup", "WaitAfterClose", "BlockedGame", "BombFailed");

}  // namespace

std::string_view GameStateName(GameState state) {
    return kGameStateNames.Name(state);
}

std::optional<GameState> ParseGameState(std::string_view name) {
    return kGameStateNames.Parse(name);
}

}  // namespace Zestora::Scripts::Core
