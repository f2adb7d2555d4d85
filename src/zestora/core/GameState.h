#pragma once
#include <cstdint>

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

[[nodiscard]] const char* GameStateName(GameState state);

// Parameterless notification raised by the level controller.
using GameStateEvents = engine::SubscriberList<>;

}  // namespace Zestora::Scripts::Core
