/*
 * Keeps at most one in-level boost active and locks the buttons of other types meanwhile. Setting
 * an icon activates it; setting null while playing counts as use, charges the wallet and unlocks
 * the buttons, whereas DeselectBoost gives the boost up without a charge.
 */
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/level/BoostIcon.h"

namespace Zestora::Scripts::Core {

using Level::BoostIcon;
using Level::BoostType;

BoostIcon* LevelManager::ActivatedBoost() const {
    if (BoostIcon* active = activatedBoost.get()) return active;
    return emptyBoostIcon.get();
}

void LevelManager::ActivatedBoost(BoostIcon* value) {
    BoostIcon* active = activatedBoost.get();
    if (!value && active && GameStatus == GameState::Playing) {
        if (InitScript* wallet = InitScript::Instance) wallet->SpendBoost(active->type);
        UnLockBoosts();
    }
    activatedBoost = value ? value->handle<BoostIcon>() : Ref<BoostIcon>{};
    if (!value) return;
    LockBoosts();
    // Extra moves or time take effect at once, then the null call ends the boost as used: a moves
    // limit of 3 becomes 8, a time limit of 20 becomes 50.
    if (value->type == BoostType::ExtraMoves || value->type == BoostType::ExtraTime) {
        levelData.limit += levelData.limitType == Level::LIMIT::MOVES ? 5 : 30;
        ActivatedBoost(nullptr);
    }
}

void LevelManager::DeselectBoost() {
    activatedBoost = {};
    UnLockBoosts();
}

void LevelManager::LockBoosts() {
    const BoostIcon* active = ActivatedBoost();
    const BoostType activeType = active ? active->type : BoostType::None;
    for (const auto& ref : InGameBoosts)
        if (BoostIcon* icon = ref.get(); icon && icon->type != activeType) icon->LockBoost();
}

void LevelManager::UnLockBoosts() {
    for (const auto& ref : InGameBoosts)
        if (BoostIcon* icon = ref.get()) icon->UnLockBoost();
}

}  // namespace Zestora::Scripts::Core
