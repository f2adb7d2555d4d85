/*
 * Switches its object off in the first Update that finds the game outside `state`, and never
 * switches it back on.
 */
#include "zestora/view/ShownInState.h"

#include "engine/core/GameObject.h"
#include "zestora/core/LevelManager.h"

namespace Zestora::Scripts::View {

void ShownInState::Update() {
    if (Core::LevelManager::GetGameStatus() != state) gameObject().SetActive(false);
}

}  // namespace Zestora::Scripts::View
