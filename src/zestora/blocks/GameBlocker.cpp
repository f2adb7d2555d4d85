#include "zestora/blocks/GameBlocker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "zestora/core/LevelManager.h"

namespace Zestora::Scripts::Blocks {

void GameBlocker::Start() {
    if (auto* controller = Core::LevelManager::THIS) {
        controller->_stopFall.push_back(this);
        listed_ = true;
    }
}

void GameBlocker::OnDisable() {
    gameObject().Destroy();
}

void GameBlocker::OnDestroy() {
    auto* controller = Core::LevelManager::THIS;
    if (!listed_ || !controller) return;
    auto& list = controller->_stopFall;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    listed_ = false;
}

}  // namespace Zestora::Scripts::Blocks
