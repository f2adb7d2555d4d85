/*
 * Decides what a press on a boost button does. With stock, a pre-level kind is checked and its
 * count written to the controller, while another kind is handed to the controller as the activated
 * boost. Without stock the button is remembered in `waitingForPurchase_` and the shop opens;
 * RepeatAfterPurchase later replays the press. The tutorial entry point applies its own conditions
 * first and ends in the same ActivateBoost.
 */
#include "zestora/level/BoostIcon.h"

#include <string>

#include "engine/Engine.h"
#include "zestora/core/IAnalyticsManager.h"
#include "zestora/core/IBoostTutorial.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/system/MenuReference.h"

namespace Zestora::Scripts::Level {
namespace {

using Core::GameState;
using Core::LevelManager;

// The controller's pre-level count for a checked button, and the value a check gives it.
int* PreLevelCount(LevelManager& controller, BoostType type, int& value) {
    // `value` is written only together with a non-null result: Packages gives 2 and &BoostPackage,
    // while a kind outside the four leaves `value` untouched.
    switch (type) {
        case BoostType::Packages:
            value = 2;
            return &controller.BoostPackage;
        case BoostType::MulticolorCandy:
            value = 1;
            return &controller.BoostColorfullBomb;
        case BoostType::Stripes:
            value = 2;
            return &controller.BoostStriped;
        case BoostType::Marmalade:
            value = 1;
            return &controller.BoostMarmalade;
        default:
            return nullptr;
    }
}

}  // namespace

bool BoostIcon::IsPreLevelKind(BoostType type) {
    return type == BoostType::Packages || type == BoostType::Stripes || type == BoostType::MulticolorCandy ||
           type == BoostType::Marmalade;
}

void BoostIcon::OnDestroy() {
    // Only the waiting button clears the pointer, so destroying another one keeps the pending
    // press.
    if (waitingForPurchase_ == this) waitingForPurchase_ = nullptr;
}

void BoostIcon::RepeatAfterPurchase() {
    BoostIcon* icon = waitingForPurchase_;
    // Cleared before the replay, because ActivateBoost sets it again when there is still no stock;
    // clearing it afterwards would lose that new wait.
    waitingForPurchase_ = nullptr;
    if (icon) icon->ActivateBoost();
}

void BoostIcon::ActivateBoost() {
    if (const engine::AudioClip* clip = engine().audio().FindClip("click"))
        engine().audio().PlayOneShot(*clip);
    LevelManager* controller = LevelManager::THIS;
    // A second press on the active boost deselects it, except on the map, where it does nothing.
    // This comes before the `locked` test, so an active boost can be put back even on a locked
    // button.
    if (controller && controller->IsActivatedBoost(this)) {
        if (controller->gameStatus() != GameState::Map) controller->DeselectBoost();
        return;
    }
    if (locked || check) return;
    if (controller && controller->gameStatus() == GameState::Playing && !engine().app().isEditor()) {
        if (Core::IAnalyticsManager* analytics = Core::IAnalyticsManager::instance)
            analytics->UseProp(std::to_string(controller->levelData.levelNum),
                               std::string(BoostTypeName(type)));
    }
    Core::InitScript* wallet = Core::InitScript::Instance;
    // A missing wallet counts as no stock and leads to the shop. The stock is only read here, not
    // reduced.
    if (wallet && wallet->BoostCount(type) > 0) {
        if (IsPreLevelKind(type)) {
            check = true;
            int value = 0;
            // The count is assigned, not added to, so checking Stripes sets BoostStriped to 2
            // whatever it held before.
            if (controller)
                if (int* count = PreLevelCount(*controller, type, value)) *count = value;
        } else if (controller && !controller->DragBlocked()) {
            controller->ActivatedBoost(this);
        }
        // Also reached when dragging is blocked: a press with stock is then dropped and does not
        // open the shop.
        return;
    }
    waitingForPurchase_ = this;
    if (System::MenuReference* menus = System::MenuReference::THIS)
        if (engine::GameObject* shop = menus->BoostShop.get()) shop->SetActive(true);
}

void BoostIcon::TurorialActivateBoost() {
    LevelManager* controller = LevelManager::THIS;
    if (controller && controller->tutorialTime) return;
    // Switching off an active boost, or pressing a checked button, skips the tutorial click and
    // the state test below.
    if (check || (controller && controller->IsActivatedBoost(this))) {
        ActivateBoost();
        return;
    }
    if (locked) return;
    // Without a controller the state counts as Map, so the press still goes through.
    const GameState state = controller ? controller->gameStatus() : GameState::Map;
    if (state != GameState::Playing && state != GameState::Map) return;
    if (Core::IBoostTutorial* tutorial = Core::IBoostTutorial::instance) tutorial->BoostClick();
    // The bar's button is the one the controller knows and rings while the boost waits.
    BoostIcon* own = this;
    // The loop does not stop at a match, so the last other button of the same type wins; with
    // none, this button is used.
    if (controller)
        for (const auto& ref : controller->InGameBoosts)
            if (BoostIcon* icon = ref.get(); icon && icon != this && icon->type == type) own = icon;
    // The chosen button applies its own `locked` and `check` again, which may differ from the ones
    // tested above.
    own->ActivateBoost();
}

}  // namespace Zestora::Scripts::Level
