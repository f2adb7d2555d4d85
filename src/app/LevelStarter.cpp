#include "app/LevelStarter.h"

#include "zestora/core/LevelRestart.h"

namespace app {

void LevelStarter::Awake() {
    // A restart carries its own level into the reloaded scene.
    if (Zestora::Scripts::Core::LevelRestart::Exists()) {
        started_ = true;
        return;
    }
    if (auto* controller = controller_.get()) controller->Request(request_);
}

void LevelStarter::Update() {
    if (started_) return;
    started_ = true;
    if (auto* controller = controller_.get()) controller->OpenRequestedLevel();
}

}  // namespace app
