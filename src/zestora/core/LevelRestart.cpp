/*
 * Waits out a scene reload and then starts the stored level in the new controller. Awake notes the
 * old controller, and the task acts only once that one is gone and another exists. If the active
 * scene is not the game, the object just removes itself.
 */
#include "zestora/core/LevelRestart.h"

#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/task/Waits.h"
#include "zestora/core/GUIUtils.h"
#include "zestora/core/LevelManager.h"
#include "zestora/core/PrefKeys.h"

namespace Zestora::Scripts::Core {

void LevelRestart::Awake() {
    ++live_;
    counted_ = true;
    if (LevelManager::THIS) old_ = LevelManager::THIS->handle<LevelManager>();
}

void LevelRestart::Start() {
    StartTask(WaitForController());
}

void LevelRestart::OnDestroy() {
    // Only an object counted in Awake lowers the count, and only once.
    if (counted_ && live_ > 0) --live_;
    counted_ = false;
}

engine::Task LevelRestart::WaitForController() {
    // The controller of the scene being left dies with it; the reload brings a new one.
    co_await engine::Until([this] { return LevelManager::THIS != nullptr && !old_; });
    if (engine().activeScene().name() == "game") RestartInto(*LevelManager::THIS);
    gameObject().Destroy();
}

void LevelRestart::RestartInto(LevelManager& controller) {
    engine::Log("restart:" + std::to_string(level_));
    engine().prefs().SetInt(PrefKeys::OpenLevel, level_);
    engine().prefs().Save();
    controller.LoadLevel(level_);
    controller.currentLevel = level_;
    GUIUtils::StartGame(false);
}

}  // namespace Zestora::Scripts::Core
