/*
 * Pairs one HoldFall with one ReleaseFall; `listed_` records that the hold was taken, so an object
 * destroyed before Start, or started without a controller, releases nothing.
 */
#include "zestora/blocks/GameBlocker.h"

#include "engine/core/GameObject.h"
#include "zestora/core/LevelManager.h"

namespace Zestora::Scripts::Blocks {

void GameBlocker::Start() {
    if (auto* controller = Core::LevelManager::THIS) {
        controller->HoldFall(this);
        listed_ = true;
    }
}

void GameBlocker::OnDisable() {
    gameObject().Destroy();
}

void GameBlocker::OnDestroy() {
    auto* controller = Core::LevelManager::THIS;
    if (!listed_ || !controller) return;
    controller->ReleaseFall(this);
    listed_ = false;
}

}  // namespace Zestora::Scripts::Blocks
