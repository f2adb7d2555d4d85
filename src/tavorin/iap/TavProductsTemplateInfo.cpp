/*
 * Keeps a buy button's label on the store's price and starts the purchase. The label holds
 * defaultText until Update, which polls the store each frame, finds a price there; Buy later reads
 * the same label to tell whether a price was ever shown.
 */
#include "tavorin/iap/TavProductsTemplateInfo.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "tavorin/iap/InAppsIntegration.h"
#include "tavorin/iap/TavGemShopPanelManager.h"
#include "tavorin/popups/MapScreen.h"
#include "zestora/core/IAnalyticsManager.h"
#include "zestora/core/InitScript.h"

void TavProductsTemplateInfo::ShowPrice(const std::string& text) {
    // Update comes here every frame once a price is known, so the text is written only when it
    // differs.
    if (engine::UiText* label = localizedPriceText.get(); label && label->text != text) label->text = text;
}

void TavProductsTemplateInfo::Start() {
    ShowPrice(defaultText);
}

void TavProductsTemplateInfo::Update() {
    engine::PurchaseStore& store = engine().services().purchases();
    if (!store.initialized()) return;
    const engine::ProductInfo* product = store.FindProduct(productsId);
    if (product && product->localizedPrice > kLeastPrice) ShowPrice(product->localizedPriceString);
}

void TavProductsTemplateInfo::Buy() {
    const engine::UiText* label = localizedPriceText.get();
    // A label still at defaultText means no price has arrived: the click is not reported, but the
    // purchase below goes on.
    if (!engine().app().isEditor() && label && label->text != defaultText)
        if (auto* analytics = Zestora::Scripts::Core::IAnalyticsManager::instance)
            analytics->IapPayBuyBtnOnClick(productsId);
    const TavProducts* record = TavGemShopPanelManager::Find(productsId);
    if (!record) return;
    engine::Log("购买 product Id:" + productsId);
    // The pack is set before the store is asked, so it is already in place when the purchase
    // completes.
    Zestora::Scripts::Core::InitScript::waitedPurchaseGems = record->waitedPurchaseGems;
    if (InAppsIntegration* iap = InAppsIntegration::THIS) {
        iap->BuyProductID(productsId);
    } else {
        engine::Log("BuyProductID FAIL. Not initialized.");
    }
    if (auto* screen = Tavorin::Scripts::Popups::MapScreen::THIS) screen->CloseCurrentPopup();
}
