/*
 * Fills the failure popup from the running level and turns its two buttons into follow-ups that
 * run only after the popup has closed. Each follow-up looks the level controller up again when it
 * runs, because the one present at the click may be gone by then.
 */
#include "zestora/menus/MenuFailed.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/menus/MenuWidgets.h"

namespace Zestora::Scripts::Menus {

using Core::GameState;
using Core::LevelManager;

void MenuFailed::OnOpen() {
    LevelManager* lm = LevelManager::THIS;
    const int level = lm ? lm->currentLevel : engine().prefs().GetInt(Core::PrefKeys::OpenLevel, 1);
    SetText(gameObject(), "Panel/Level", "Level " + std::to_string(level));
    // Without a controller this is false, so the popup falls back to the message about moves.
    const bool timed = lm && lm->levelData.limitType == Level::LIMIT::TIME;
    SetText(
        gameObject(), "Panel/Message",
        timed ? "Time is up and the goals are still open." : "No moves left and the goals are still open.");
    SetText(gameObject(), "Panel/Lives/Count", std::to_string(Core::InitScript::lifes()));
}

void MenuFailed::RetryClicked() {
    Click();
    Close([] {
        LevelManager* lm = LevelManager::THIS;
        if (!lm) {
            engine::Log("MenuFailed: no level controller to restart the level");
            return;
        }
        lm->gameStatus(GameState::Map);
        // The restart reloads the scene and starts the level there, spending a life (or opening
        // the life shop when none is left).
        lm->RestartLevel();
    });
}

void MenuFailed::MapClicked() {
    Click();
    // Captures the engine and not the popup, since nothing of the popup is needed once it is
    // hidden.
    Close([&engine = engine()] {
        if (LevelManager* lm = LevelManager::THIS) lm->gameStatus(GameState::Map);
        LoadMapScene(engine);
    });
}

}  // namespace Zestora::Scripts::Menus
