/*
 * Fills the confirm dialog and makes sure the store gets one answer. Answer and OnDestroy share
 * answered_, so destruction sends Cancel only if no answer went out before.
 */
#include "tavorin/iap/StoreConfirmPop.h"

#include "engine/Engine.h"
#include "tavorin/iap/GiftText.h"
#include "tavorin/iap/TavGemShopPanelManager.h"
#include "tavorin/popups/MapScreen.h"
#include "zestora/system/SoundBase.h"

void StoreConfirmPop::Show(const engine::ProductInfo& product) {
    const TavProducts* record = TavGemShopPanelManager::Find(product.id);
    // A product without a shop record is shown by its id.
    if (engine::UiText* text = productText.get())
        text->text = record ? GiftText(record->waitedPurchaseGems) : product.id;
    if (engine::UiText* text = priceText.get()) text->text = product.localizedPriceString;
}

void StoreConfirmPop::Answer(engine::ConfirmAnswer answer) {
    if (answered_) return;
    // Set before the answer and Close, so a second click or the later OnDestroy sends nothing
    // more.
    answered_ = true;
    Zestora::Scripts::System::SoundBase::PlayClick(engine());
    engine().services().purchases().AnswerConfirmation(answer);
    Close(false);
}

void StoreConfirmPop::OnDestroy() {
    if (!answered_) engine().services().purchases().AnswerConfirmation(engine::ConfirmAnswer::Cancel);
}
