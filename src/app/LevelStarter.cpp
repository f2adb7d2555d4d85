#include "app/LevelStarter.h"

#include "engine/Engine.h"
#include "zestora/core/LevelManager.h"
#include "zestora/core/LevelRestart.h"

namespace app {

using Zestora::Scripts::Core::GameState;
using Zestora::Scripts::Core::LevelManager;

void LevelStarter::Awake() {
    // A restart carries its own level into the reloaded scene.
    if (Zestora::Scripts::Core::LevelRestart::Exists()) {
        started_ = true;
        return;
    }
    // A stored level would send the controller to the map on its first frame.
    engine().prefs().SetInt("OpenLevel", 0);
}

void LevelStarter::Update() {
    if (started_ || !LevelManager::THIS) return;
    started_ = true;
    engine().prefs().SetInt("OpenLevel", level_);
    LevelManager::THIS->gameStatus(GameState::PrepareGame);
}

}  // namespace app
