/*
 * Turns a click on the UiButton of the same object into OnPause, and drops it unless a level is in
 * the Playing state.
 */
#include "zestora/view/PauseButton.h"

#include "engine/core/GameObject.h"
#include "engine/render/ui/UiButton.h"
#include "zestora/core/LevelManager.h"

namespace Zestora::Scripts::View {

void PauseButton::Awake() {
    // A second Awake must not add the handler again, or one click would raise OnPause twice.
    if (hooked_) return;
    if (auto* button = gameObject().GetComponent<engine::UiButton>()) {
        button->onClick.Add([this] { Press(); });
        hooked_ = true;
    }
}

void PauseButton::Press() {
    const auto* controller = Core::LevelManager::THIS;
    if (!controller || controller->gameStatus() != Core::GameState::Playing) return;
    OnPause.Raise();
}

}  // namespace Zestora::Scripts::View
