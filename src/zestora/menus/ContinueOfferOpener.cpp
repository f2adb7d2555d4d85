/*
 * Registers itself as the game's continue offer if the place is free, and on ShowPanel opens the
 * PreFailed menu after a delay. Everything is looked up when the delay ends, not when it starts,
 * so the callback acts on the current game state and menus.
 */
#include "zestora/menus/ContinueOfferOpener.h"

#include "engine/Engine.h"
#include "engine/core/RunStatics.h"
#include "engine/log/Log.h"
#include "zestora/core/LevelManager.h"
#include "zestora/menus/PreFailed.h"
#include "zestora/system/MenuReference.h"

namespace Zestora::Scripts::Menus {

ContinueOfferOpener::~ContinueOfferOpener() {
    // Clears the slot only if this object holds it, so destroying an unused opener leaves another
    // offer registered.
    if (Core::IContinueOffer::instance == this) Core::IContinueOffer::instance = nullptr;
}

void ContinueOfferOpener::Awake() {
    if (!Core::IContinueOffer::instance) engine::Publish(Core::IContinueOffer::instance, this);
}

void ContinueOfferOpener::ShowPanel() {
    // A repeated call restarts the wait: calls at 0 s and 0.3 s open the offer once, at 0.8 s.
    delay_.Kill();
    delay_ = engine().tweens().DelayedCall(kDelaySeconds, [] {
        // The player may have left the level in the meantime.
        if (Core::LevelManager::GetGameStatus() != Core::GameState::PreFailed) return;
        System::MenuReference* menus = System::MenuReference::THIS;
        engine::GameObject* offer = menus ? menus->PreFailed.get() : nullptr;
        auto* preFailed = offer ? offer->GetComponent<PreFailed>() : nullptr;
        // With no panel the player would have nothing to answer, so the level moves on to
        // GameOver.
        if (!preFailed) {
            engine::Log("ContinueOfferOpener: no continue offer in the menus, the level is lost");
            if (Core::LevelManager* lm = Core::LevelManager::THIS) lm->gameStatus(Core::GameState::GameOver);
            return;
        }
        // Prepares the offer while it is still about to be shown, before activation.
        preFailed->SetFailed();
        offer->SetActive(true);
    });
    delay_.SetTarget(life().Watch());
}

}  // namespace Zestora::Scripts::Menus
