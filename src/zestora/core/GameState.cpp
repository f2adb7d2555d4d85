#include "zestora/core/GameState.h"

namespace Zestora::Scripts::Core {

const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::Map: return "Map";
        case GameState::PrepareGame: return "PrepareGame";
        case GameState::RegenLevel: return "RegenLevel";
        case GameState::Tutorial: return "Tutorial";
        case GameState::Pause: return "Pause";
        case GameState::Playing: return "Playing";
        case GameState::PreFailed: return "PreFailed";
        case GameState::GameOver: return "GameOver";
        case GameState::ChangeSubLevel: return "ChangeSubLevel";
        case GameState::PreWinAnimations: return "PreWinAnimations";
        case GameState::Win: return "Win";
        case GameState::WaitForPopup: return "WaitForPopup";
        case GameState::WaitAfterClose: return "WaitAfterClose";
        case GameState::BlockedGame: return "BlockedGame";
        case GameState::BombFailed: return "BombFailed";
    }
    return "Unknown";
}

}  // namespace Zestora::Scripts::Core
