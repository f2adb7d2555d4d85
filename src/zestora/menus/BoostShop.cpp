/*
 * Fills the boost panel for one boost and sells it for gems. The boost comes either from Open or
 * from a level button waiting for a purchase, and OnOpen settles which. BuyClicked then relies on
 * the boost_, config and forLevelButton_ that OnOpen left behind.
 */
#include "zestora/menus/BoostShop.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "zestora/core/InitScript.h"
#include "zestora/level/BoostIcon.h"
#include "zestora/menus/MenuPlay.h"
#include "zestora/menus/MenuWidgets.h"

namespace Zestora::Scripts::Menus {

using Core::InitScript;

void BoostShop::Open(Level::BoostType type) {
    boost_ = type;
    // Must be set before OnOpen runs, since OnOpen reads it to tell the two ways of opening apart.
    openedForBoost_ = true;
    // A shop already on screen is refilled directly, as activating it again would change nothing.
    if (gameObject().activeSelf()) {
        OnOpen();
        return;
    }
    gameObject().SetActive(true);
}

void BoostShop::OnOpen() {
    // An explicit Open wins even while a level button is waiting.
    forLevelButton_ = !openedForBoost_ && Level::BoostIcon::WaitingForPurchase() != Level::BoostType::None;
    if (forLevelButton_) boost_ = Level::BoostIcon::WaitingForPurchase();
    // Used up by this opening; otherwise a later one from a level button would keep the old
    // boost_.
    openedForBoost_ = false;
    config = ShopConfig::Load(engine().assets());
    const ShopBoost* offer = config.Find(boost_);
    const std::string name(Level::BoostTypeName(boost_));
    SetText(gameObject(), "Panel/Header/Title", offer && !offer->title.empty() ? offer->title : name);
    SetText(gameObject(), "Panel/Description", offer ? offer->description : "Not for sale.");
    const int owned = InitScript::Instance ? InitScript::Instance->BoostCount(boost_) : 0;
    SetText(gameObject(), "Panel/Owned", "You have " + std::to_string(owned));
    SetText(gameObject(), "Panel/Buy/Text", offer ? "Buy " + std::to_string(offer->count) : "—");
    SetText(gameObject(), "Panel/Buy/Price/Amount", offer ? std::to_string(offer->price) : "");
    if (engine::GameObject* panel = gameObject().Find("Panel")) {
        // Without this, each reopening would add another tile to the panel.
        if (engine::GameObject* old = panel->Find("Tile")) old->Destroy();
        CreateBoostTile(*panel, "Tile", {{0.5f, 1}, {150, 150}, {0, -80}}, boost_).raycastTarget = false;
    }
}

void BoostShop::BuyClicked() {
    Click();
    // Null when the config has no offer for this boost; the panel then reads "Not for sale." and a
    // press only logs.
    const ShopBoost* offer = config.Find(boost_);
    InitScript* wallet = InitScript::Instance;
    if (!offer || !wallet) {
        engine::Log("BoostShop: nothing to sell for " + std::string(Level::BoostTypeName(boost_)));
        return;
    }
    // Having exactly the price is enough: 10 gems buy a boost costing 10, while 9 lead to the gem
    // shop, with this shop left open.
    if (InitScript::Gems < offer->price) {
        ShowGemsShop();
        return;
    }
    wallet->SpendGems(offer->price);
    wallet->BuyBoost(boost_, offer->price, offer->count);
    // The flag is copied into the callback, so a later opening that changes the member cannot
    // affect this purchase.
    Close([forLevelButton = forLevelButton_] {
        if (MenuPlay::THIS && MenuPlay::THIS->gameObject().activeInHierarchy()) MenuPlay::THIS->Refresh();
        // The level's boost button that sent the player here now has the boost: its tap is made again.
        if (forLevelButton) Level::BoostIcon::RepeatAfterPurchase();
    });
}

void BoostShop::CloseClicked() {
    Click();
    Close();
}

}  // namespace Zestora::Scripts::Menus
