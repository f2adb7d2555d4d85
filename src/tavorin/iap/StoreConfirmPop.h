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

// Opens the confirm dialog whenever the services' store asks for one (on the frame after).
class StoreConfirmOpener : public engine::Component {
public:
    void Update() override;

private:
    const engine::PurchaseStore* watched_ = nullptr;
    engine::Subscription subscription_;
    std::optional<engine::ProductInfo> asked_;
};
