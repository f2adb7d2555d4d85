/*
 * Remembers the store's latest confirmation request until a map screen exists, then opens the
 * dialog for it. Each frame also checks whether the services now use another store and, if so,
 * subscribes to that one.
 */
#include "tavorin/iap/StoreConfirmOpener.h"

#include "engine/Engine.h"
#include "tavorin/iap/StoreConfirmPop.h"
#include "tavorin/popups/MapScreen.h"

void StoreConfirmOpener::Update() {
    engine::PurchaseStore& store = engine().services().purchases();
    if (watched_ != &store) {
        watched_ = &store;
        subscription_ =
            store.ConfirmationRequested.Subscribe([this](const engine::ProductInfo& p) { asked_ = p; });
    }
    auto* screen = Tavorin::Scripts::Popups::MapScreen::THIS;
    if (!asked_ || !screen) return;
    // The product is copied into the callback because asked_ is cleared right afterwards.
    screen->OpenPopup<StoreConfirmPop>(StoreConfirmPop::kPath,
                                       [product = *asked_](StoreConfirmPop& pop) { pop.Show(product); });
    asked_.reset();
}
