#pragma once
#include "engine/render/ui/UiText.h"
#include "engine/sdk/PurchaseStore.h"
#include "tavorin/popups/TavorinPopup.h"

// The desktop store's confirm dialog: buy, ask later (a deferred purchase) or cancel. A dialog
// closed without an answer cancels.
class StoreConfirmPop : public Tavorin::Scripts::Popups::TavorinPopup {
public:
    static constexpr const char* kPath = "Popups/StoreConfirmPop";

    engine::Handle<engine::UiText> productText, priceText;

    void Show(const engine::ProductInfo& product);
    void Answer(engine::ConfirmAnswer answer);
    void OnDestroy() override;

private:
    bool answered_ = false;
};
