/*
 * Takes a start request through its checks in order: the level must load, then a life must be
 * available, and only then does the controller enter PrepareGame. A failed check returns early and
 * leaves the state untouched.
 */
#include "zestora/core/GUIUtils.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "zestora/core/IMapNotices.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/system/MenuReference.h"

namespace Zestora::Scripts::Core {

void GUIUtils::Awake() {
    DebugSettings = Core::DebugSettings::Load(engine().assets());
}

void GUIUtils::StartGame(bool isFirstPlay) {
    // Cleared before any check, so a refused start or a free first play leaves it false.
    lifeSpent = false;
    // Checked before a life is spent: a level that cannot be loaded is not started.
    if (LevelManager* lm = LevelManager::THIS) {
        const int level = lm->engine().prefs().GetInt("OpenLevel", 0);
        // A stored 0, also the default when nothing is stored, is checked as level 1.
        if (!IMapNotices::LevelOpens(lm->engine(), level == 0 ? 1 : level)) return;
    }
    if (!isFirstPlay) {
        const bool autoPlay = DebugSettings && DebugSettings->AI;
        // Automatic play passes even with 0 lives, and SpendLife is still called then.
        if (InitScript::lifes() > 0 || autoPlay) {
            if (InitScript::Instance) InitScript::Instance->SpendLife(1);
            lifeSpent = InitScript::Instance != nullptr;
        } else {
            BuyLifeShop();
            return;
        }
    }
    if (!LevelManager::THIS) {
        engine::Log("GUIUtils: no level controller to start the level");
        return;
    }
    LevelManager::THIS->gameStatus(GameState::PrepareGame);
}

void GUIUtils::BuyLifeShop() {
    // Lives at or above the cap open nothing; with a cap of 5, the shop shows at 4 but not at 5.
    if (!InitScript::Instance || InitScript::lifes() >= InitScript::Instance->CapOfLife) return;
    engine::GameObject* shop =
        System::MenuReference::THIS ? System::MenuReference::THIS->LiveShop.get() : nullptr;
    if (!shop) {
        engine::Log("GUIUtils: no life shop to open");
        return;
    }
    shop->SetActive(true);
}

}  // namespace Zestora::Scripts::Core
