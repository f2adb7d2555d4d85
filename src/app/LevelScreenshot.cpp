#include "app/LevelScreenshot.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "tavorin/tutorial/BlockerIntro.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/menus/MenuPause.h"
#include "zestora/system/MenuReference.h"

namespace app {
namespace {

using Zestora::Scripts::Core::GameState;
using Zestora::Scripts::Core::LevelManager;
using Zestora::Scripts::System::MenuReference;

// Long enough for a popup to pop in and its contents (stars, coins) to finish animating.
constexpr double kSettleSeconds = 2.0;
constexpr int kMaxFrames = 60 * 60;

bool Active(const MenuReference::ObjectRef& menu) {
    const engine::GameObject* object = menu.get();
    return object && object->activeInHierarchy();
}

// Waits (frame by frame, on the virtual clock) until `menu` is open, then lets it settle.
bool WaitForMenu(engine::Engine& e, MenuReference::ObjectRef MenuReference::*menu, std::string& error,
                 const char* what) {
    const bool open =
        e.RunUntil([menu] { return MenuReference::THIS && Active(MenuReference::THIS->*menu); }, kMaxFrames);
    if (!open) {
        error = std::string("the ") + what + " did not open";
        return false;
    }
    e.RunSeconds(kSettleSeconds);
    return true;
}

bool ReachPlaying(engine::Engine& e, std::string& error) {
    const bool reached = e.RunUntil(
        [] {
            const LevelManager* lm = LevelManager::THIS;
            return lm && lm->levelLoaded && lm->gameStatus() == GameState::Playing;
        },
        kMaxFrames);
    if (!reached || !LevelManager::THIS) error = "the level did not reach Playing";
    return reached && LevelManager::THIS;
}

// The level's start menu over the map, as the map opens it for the level.
bool StageStartMenu(engine::Engine& e, int level, std::string& error) {
    if (!e.RunUntil([] { return LevelManager::THIS && Zestora::Scripts::Core::InitScript::Instance; }, 10)) {
        error = "the scene has no controller or wallet";
        return false;
    }
    // Past the map-entry sequence's pause, so nothing it opens lands over the menu.
    e.RunSeconds(1.0);
    Zestora::Scripts::Core::InitScript::OpenMenuPlay(level);
    return WaitForMenu(e, &MenuReference::MenuPlay, error, "start menu");
}

// A won level: the score reaches the first star, then the bonus sequence spends the moves left.
bool StageWin(engine::Engine& e, std::string& error) {
    LevelManager& lm = *LevelManager::THIS;
    LevelManager::SetScore(std::max(LevelManager::GetScore(), lm.levelData.star1));
    lm.CheckStars();
    lm.gameStatus(GameState::PreWinAnimations);
    return WaitForMenu(e, &MenuReference::MenuComplete, error, "level-complete popup");
}

// The start of play with the popups that introduce the level's new blockers, the first one open;
// the board in play when the level has none.
bool StageIntro(engine::Engine& e, std::string& error) {
    using Tavorin::Scripts::Tutorial::BlockerIntro;
    const bool reached = e.RunUntil(
        [] {
            const LevelManager* lm = LevelManager::THIS;
            const bool intro = BlockerIntro::THIS && BlockerIntro::THIS->Showing();
            return lm && lm->levelLoaded && (intro || lm->gameStatus() == GameState::Playing);
        },
        kMaxFrames);
    if (!reached) error = "the level reached neither its introduction nor Playing";
    e.RunSeconds(1.0);
    return reached;
}

bool StageInLevel(engine::Engine& e, GameState wanted, std::string& error) {
    if (wanted == GameState::Tutorial) return StageIntro(e, error);
    if (!ReachPlaying(e, error)) return false;
    LevelManager& lm = *LevelManager::THIS;
    switch (wanted) {
        case GameState::Playing:
            return true;
        case GameState::RegenLevel:
            lm.NoMatches();
            e.RunSeconds(0.6);
            return true;
        case GameState::Pause:
            Zestora::Scripts::Menus::MenuPause::Open();
            e.RunSeconds(kSettleSeconds);
            if (lm.gameStatus() != GameState::Pause) error = "the pause popup did not pause the level";
            return lm.gameStatus() == GameState::Pause;
        case GameState::PreFailed:
        case GameState::GameOver:
            lm.SetLimit(0);
            lm.gameStatus(wanted);
            return wanted == GameState::PreFailed
                       ? WaitForMenu(e, &MenuReference::PreFailed, error, "continue offer")
                       : WaitForMenu(e, &MenuReference::MenuFailed, error, "failure popup");
        case GameState::BombFailed:
            lm.gameStatus(wanted);
            return WaitForMenu(e, &MenuReference::PreFailed, error, "continue offer");
        case GameState::PreWinAnimations:
            LevelManager::SetScore(std::max(LevelManager::GetScore(), lm.levelData.star1));
            lm.gameStatus(wanted);
            e.RunSeconds(0.8);
            return true;
        case GameState::Win:
            return StageWin(e, error);
        default:
            // States without a picture of their own show the board as it stands when written.
            lm.gameStatus(wanted);
            e.RunFrames(2);
            return true;
    }
}

}  // namespace

bool StartsOnTheMap(GameState wanted) {
    return wanted == GameState::Map || wanted == GameState::PrepareGame;
}

bool StageLevelState(engine::Engine& e, int level, GameState wanted, std::string& error) {
    if (wanted == GameState::PrepareGame) return StageStartMenu(e, level, error);
    if (wanted == GameState::Map) {
        e.RunSeconds(1.0);
        return true;
    }
    if (wanted == GameState::WaitForPopup) {
        // The camera's fly-in towards the field, caught on its way.
        const bool reached = e.RunUntil(
            [] { return LevelManager::THIS && LevelManager::THIS->gameStatus() == GameState::WaitForPopup; },
            kMaxFrames);
        if (!reached) error = "the level did not reach WaitForPopup";
        return reached;
    }
    return StageInLevel(e, wanted, error);
}

}  // namespace app
