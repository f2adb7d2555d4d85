/*
 * Moves a level between Playing and Pause around the popup's animations. Open only activates the
 * object; Pause is written once the opening animation ends, and Playing returns after the closing
 * one.
 */
#include "zestora/menus/MenuPause.h"

#include "engine/Engine.h"
#include "zestora/core/LevelManager.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/menus/LeaveConfirm.h"
#include "zestora/menus/MenuWidgets.h"

namespace Zestora::Scripts::Menus {

using Core::GameState;
using Core::LevelManager;

void MenuPause::Open() {
    if (!THIS || LevelManager::GetGameStatus() != GameState::Playing) return;
    THIS->gameObject().SetActive(true);
}

void MenuPause::OnOpen() {
    LevelManager* lm = LevelManager::THIS;
    const int level = lm ? lm->currentLevel : engine().prefs().GetInt(Core::PrefKeys::OpenLevel, 1);
    SetText(gameObject(), "Panel/Level", "Level " + std::to_string(level));
}

// The state is tested again because it can change while the popup animates in; a level no longer
// Playing keeps its state.
void MenuPause::OnOpened() {
    if (LevelManager* lm = LevelManager::THIS; lm && lm->gameStatus() == GameState::Playing)
        lm->gameStatus(GameState::Pause);
}

void MenuPause::ResumeClicked() {
    Click();
    Close([] {
        // A resume pressed before OnOpened ran finds no Pause to undo and leaves the state alone.
        if (LevelManager* lm = LevelManager::THIS; lm && lm->gameStatus() == GameState::Pause)
            lm->gameStatus(GameState::Playing);
    });
}

void MenuPause::MapClicked() {
    Click();
    // Leaving a level under way loses its life: ask first, and leave only on "Leave".
    if (LeaveConfirm::Ask([this] { LeaveToMap(); })) return;
    LeaveToMap();
}

void MenuPause::LeaveToMap() {
    Close([&engine = engine()] {
        // Restores normal speed before the map loads, so a changed time scale is not carried over.
        engine.clock().timeScale(1);
        if (LevelManager* lm = LevelManager::THIS) lm->gameStatus(GameState::Map);
        LoadMapScene(engine);
    });
}

}  // namespace Zestora::Scripts::Menus
