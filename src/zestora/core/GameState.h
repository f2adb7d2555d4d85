#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/events/SubscriberList.h"

namespace Zestora::Scripts::Core {

enum class GameState : std::int32_t {
    Map = 0,
    PrepareGame = 1,
    RegenLevel = 2,
    Tutorial = 3,
    Pause = 4,
    Playing = 5,
    PreFailed = 6,
    GameOver = 7,
    ChangeSubLevel = 8,
    PreWinAnimations = 9,
    Win = 10,
    WaitForPopup = 11,
    WaitAfterClose = 12,
    BlockedGame = 13,
    BombFailed = 14,
};

// The state's name as code, logs and the command line write it ("?" for a value outside the list).
[[nodiscard]] std::string_view GameStateName(GameState state);
// The state with this exact name, if there is one.
[[nodiscard]] std::optional<GameState> ParseGameState(std::string_view name);

// Parameterless notification raised by the level controller.
using GameStateEvents = engine::SubscriberList<>;

}  // namespace Zestora::Scripts::Core
