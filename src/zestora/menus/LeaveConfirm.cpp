/*
 * Puts a question in front of an exit from a level when that exit would cost a life. Ask keeps the
 * caller's exit in leave_ and activates the popup, and OnOpen then pauses a level in play. Stay
 * drops the exit and lifts that pause, while Leave runs the exit. Both answers do their last step
 * in the callback handed to Close.
 */
#include "zestora/menus/LeaveConfirm.h"

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "zestora/core/GUIUtils.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/menus/MenuWidgets.h"

namespace Zestora::Scripts::Menus {

using Core::GameState;
using Core::LevelManager;
using namespace MenuLook;

namespace {

// The states of a level begun and not yet won or lost.
[[nodiscard]] bool UnderWay(GameState state) {
    // A state not listed here, including one added to the enum later, counts as not under way, and
    // leaving from it asks nothing.
    switch (state) {
        case GameState::PrepareGame:
        case GameState::RegenLevel:
        case GameState::Tutorial:
        case GameState::Pause:
        case GameState::Playing:
        case GameState::ChangeSubLevel:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool LeaveConfirm::LeavingCostsALife() {
    const LevelManager* lm = LevelManager::THIS;
    if (!lm || !Core::GUIUtils::lifeSpent || !UnderWay(lm->gameStatus())) return false;
    // When every game costs its life, a win does not give it back either: leaving loses nothing more.
    const Core::InitScript* wallet = Core::InitScript::Instance;
    // With no wallet the setting counts as off, so the answer is that leaving costs a life.
    return !(wallet && wallet->losingLifeEveryGame);
}

bool LeaveConfirm::Ask(std::function<void()> leave) {
    if (!THIS || !LeavingCostsALife()) return false;
    // A second Ask before an answer replaces the exit kept from the first; just the latest one can
    // run.
    THIS->leave_ = std::move(leave);
    THIS->gameObject().SetActive(true);
    return true;
}

bool LeaveConfirm::IsOpen() {
    // Once an answer has started the close, the popup counts as not open even while it is still
    // active.
    return THIS && THIS->gameObject().activeInHierarchy() && !THIS->closing();
}

void LeaveConfirm::OnOpen() {
    // A question asked over the board holds the level (a timed level's clock too) until answered.
    LevelManager* lm = LevelManager::THIS;
    // A level already in Pause, as when the pause menu asks, leaves the flag false, so Stay keeps
    // that older pause.
    pausedHere_ = lm && lm->gameStatus() == GameState::Playing;
    if (pausedHere_) lm->gameStatus(GameState::Pause);
}

void LeaveConfirm::StayClicked() {
    Click();
    leave_ = nullptr;
    Close([this] {
        LevelManager* lm = LevelManager::THIS;
        // The state is read again at this point, because it may have changed since the popup
        // opened; a level no longer in Pause is not forced back to Playing.
        if (pausedHere_ && lm && lm->gameStatus() == GameState::Pause) lm->gameStatus(GameState::Playing);
        pausedHere_ = false;
    });
}

void LeaveConfirm::LeaveClicked() {
    Click();
    // The exit moves into the close callback, so clearing leave_ cannot lose it. The pause flag is
    // dropped without resuming, which keeps the level held while the exit runs.
    std::function<void()> leave = std::move(leave_);
    leave_ = nullptr;
    pausedHere_ = false;
    Close([leave = std::move(leave)] {
        if (leave) leave();
    });
}

engine::GameObject& BuildLeaveConfirm(engine::GameObject& canvas) {
    PopupParts parts = CreatePopup(canvas, "LeaveConfirm", {460, 440}, "Leave the level?", kOrange);
    engine::GameObject& panel = *parts.panel;
    auto& menu = parts.root->AddComponent<LeaveConfirm>();
    CreateCloseButton(panel).onClick.Add([&menu] { menu.StayClicked(); });
    engine::UiImage& heart = CreateHeartIcon(panel, "Heart", {{0.5f, 1}, {110, 110}, {0, -84}});
    Label(heart.gameObject(), "Minus", {{0.5f, 0.5f}, {100, 44}, {0, 4}}, "-1", 36, kInk, true);
    Label(panel, "Message", {{0.5f, 1}, {400, 64}, {0, -206}}, "Leaving now loses the life this level took.",
          26, kInk)
        .wrap = true;
    CreateMenuButton(panel, "Stay", {{0.5f, 0}, {190, 84}, {-104, 36}}, "Stay", kGreen).onClick.Add([&menu] {
        menu.StayClicked();
    });
    CreateMenuButton(panel, "Leave", {{0.5f, 0}, {190, 84}, {104, 36}}, "Leave", kRed).onClick.Add([&menu] {
        menu.LeaveClicked();
    });
    return *parts.root;
}

}  // namespace Zestora::Scripts::Menus
