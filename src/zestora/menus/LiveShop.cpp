/*
 * Sells a full refill of lives for gems. Opening loads the prices and fills in the texts and the
 * button once; buying checks lives and gems again, since they may have changed while the shop
 * stood open.
 */
#include "zestora/menus/LiveShop.h"

#include "engine/Engine.h"
#include "engine/render/ui/UiButton.h"
#include "zestora/core/InitScript.h"
#include "zestora/menus/MenuPlay.h"
#include "zestora/menus/MenuWidgets.h"

namespace Zestora::Scripts::Menus {

using Core::InitScript;

void LiveShop::OnOpen() {
    config = ShopConfig::Load(engine().assets());
    // The fallback cap of 5 serves the display alone; without a wallet BuyClicked buys nothing.
    const int cap = InitScript::Instance ? InitScript::Instance->CapOfLife : 5;
    const int lives = InitScript::lifes();
    SetText(gameObject(), "Panel/Lives/Count", std::to_string(lives));
    SetText(gameObject(), "Panel/Message",
            lives >= cap ? "Your lives are full!" : "A new life is on its way, or refill them all now!");
    SetText(gameObject(), "Panel/Buy/Text", lives >= cap ? "Full" : "Refill");
    SetText(gameObject(), "Panel/Buy/Price/Amount", std::to_string(config.lifeRefillPrice));
    if (engine::GameObject* buy = gameObject().Find("Panel/Buy"))
        if (auto* button = buy->GetComponent<engine::UiButton>()) button->interactable = lives < cap;
}

void LiveShop::BuyClicked() {
    Click();
    InitScript* wallet = InitScript::Instance;
    if (!wallet || InitScript::lifes() >= wallet->CapOfLife) return;
    // Gems equal to the price are enough.
    if (InitScript::Gems < config.lifeRefillPrice) {
        ShowGemsShop();
        return;
    }
    wallet->SpendGems(config.lifeRefillPrice);
    wallet->RestoreLifes();
    // The start menu may lie under the shop, so its contents are refreshed if it is on screen.
    Close([] {
        if (MenuPlay::THIS && MenuPlay::THIS->gameObject().activeInHierarchy()) MenuPlay::THIS->Refresh();
    });
}

void LiveShop::CloseClicked() {
    Click();
    Close();
}

}  // namespace Zestora::Scripts::Menus
