/*
 * Turns one Escape press into at most one action. Press tries its candidates in a fixed order: the
 * leave question, the map's open popup, the pause menu, the topmost close button, and last opening
 * the pause menu. Each step returns once it has acted, so a single press cannot close two things.
 */
#include "tavorin/menus/EscapeKey.h"

#include "engine/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/ui/UiButton.h"
#include "engine/render/ui/UiCanvas.h"
#include "tavorin/popups/MapScreen.h"
#include "zestora/core/GUIUtils.h"
#include "zestora/core/LevelManager.h"
#include "zestora/menus/LeaveConfirm.h"
#include "zestora/menus/MenuPause.h"

namespace Tavorin::Scripts::Menus {
namespace {

namespace Core = Zestora::Scripts::Core;
namespace Framework = Zestora::Scripts::Menus;

// The debug hotkeys take Escape themselves when they are on and bound to it.
[[nodiscard]] bool DebugBackOnEscape() {
    const auto& settings = Core::GUIUtils::DebugSettings;
    return settings && settings->enableHotkeys && engine::KeyFromName(settings->Back) == engine::Key::Escape;
}

// Walks up from the object itself, so the nearest canvas decides, even when it sits inside
// another; without a canvas the order is 0.
[[nodiscard]] int CanvasOrder(const engine::GameObject& object) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (const auto* canvas = t->gameObject().GetComponent<engine::UiCanvas>())
            return canvas->sortingOrder;
    return 0;
}

[[nodiscard]] bool PauseShowing() {
    const Framework::MenuPause* pause = Framework::MenuPause::THIS;
    // A pause menu that is already closing does not count, so a press during that time moves on to
    // the later steps instead of resuming twice.
    return pause && pause->gameObject().activeInHierarchy() && !pause->closing();
}

}  // namespace

void EscapeKey::Update() {
    if (engine().input().keyPressed(engine::Key::Escape) && !DebugBackOnEscape()) Press();
}

void EscapeKey::Press() {
    if (Framework::LeaveConfirm::IsOpen()) {
        Framework::LeaveConfirm::THIS->StayClicked();
        return;
    }
    if (Popups::MapScreen* screen = Popups::MapScreen::THIS; screen && screen->HasOpenPopup()) {
        screen->CloseCurrentPopup();
        return;
    }
    if (PauseShowing()) {
        Framework::MenuPause::THIS->ResumeClicked();
        return;
    }
    if (engine::UiButton* close = TopCloseButton()) {
        close->OnClick();
        return;
    }
    // Reached when nothing was there to close; outside the Playing state the press then does
    // nothing.
    if (Core::LevelManager::GetGameStatus() == Core::GameState::Playing) Framework::MenuPause::Open();
}

engine::UiButton* EscapeKey::TopCloseButton() const {
    engine::UiButton* top = nullptr;
    int topOrder = 0;
    gameObject().scene().ForEachObject([&](engine::GameObject& object) {
        if (object.name() != "Close" || !object.activeInHierarchy()) return;
        auto* button = object.GetComponent<engine::UiButton>();
        if (!button || !button->IsInteractable()) return;
        const int order = CanvasOrder(object);
        // Only a strictly lower order loses, so on a tie the object visited later wins: orders 5,
        // 3, 5 select the third button.
        if (top && order < topOrder) return;
        top = button;
        topOrder = order;
    });
    return top;
}

}  // namespace Tavorin::Scripts::Menus
