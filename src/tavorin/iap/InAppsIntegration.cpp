/*
 * Links the shop's product records to the purchase store. Start either takes over as listener of a
 * store that is already initialised or registers the products and initialises it. BuyProductID
 * only starts a purchase; the pack is credited later, when the store calls ProcessPurchase, and
 * the returned result tells the store whether the purchase is finished. GrantOnce marks each
 * transaction id in the preferences, so a repeated report does not credit the pack twice.
 */
#include "tavorin/iap/InAppsIntegration.h"

#include <algorithm>
#include <exception>

#include "engine/Engine.h"
#include "engine/core/RunStatics.h"
#include "engine/log/Log.h"
#include "tavorin/iap/TavGemShopPanelManager.h"
#include "zestora/core/InitScript.h"

using Zestora::Scripts::Core::InitScript;

engine::PurchaseStore& InAppsIntegration::store() {
    return engine().services().purchases();
}

void InAppsIntegration::Start() {
    engine::Publish(THIS, this);
    // A store initialised for an earlier scene reports to this one from now on.
    if (store().initialized()) {
        store().SetListener(this);
    } else {
        InitializePurchasing();
    }
}

void InAppsIntegration::OnDestroy() {
    // Both tests matter when a newer instance has already published itself and become the
    // listener: clearing without them would cut that instance off.
    if (THIS == this) THIS = nullptr;
    if (store().listener() == this) store().SetListener(nullptr);
}

void InAppsIntegration::InitializePurchasing() {
    if (IsInitialized()) return;
    // The distinct list registers each id once, even if several records share it. The shop panel
    // must already be published, because the list is empty without it.
    for (const TavProducts* record : TavGemShopPanelManager::GetDistinctTavProductses()) {
        engine::Log("添加商品：" + record->productsId);
        engine::ProductDefinition product;
        product.id = record->productsId;
        product.type =
            record->Consumable ? engine::ProductType::Consumable : engine::ProductType::NonConsumable;
        // Both stores use the record's own id, so a product needs the same id in each.
        product.storeIds = {{"GooglePlay", record->productsId}, {"AppleAppStore", record->productsId}};
        store().AddProduct(std::move(product));
    }
    engine::Log("InitializePurchasing!!!");
    store().Initialize(*this);
}

bool InAppsIntegration::IsInitialized() {
    return store().initialized();
}

void InAppsIntegration::BuyProductID(const std::string& productId) {
    // A standard exception from the store ends here as a log line and does not reach the caller.
    try {
        BuyFromStore(productId);
    } catch (const std::exception& error) {
        engine::Log(std::string("BuyProductID: FAIL. Exception during purchase. ") + error.what());
    }
}

void InAppsIntegration::BuyFromStore(const std::string& productId) {
    if (!IsInitialized()) {
        engine::Log("BuyProductID FAIL. Not initialized.");
        return;
    }
    const engine::ProductInfo* product = store().FindProduct(productId);
    // An unknown id gives a null product and a known one may still be unavailable; both end in the
    // same log line.
    if (product && product->availableToPurchase) {
        engine::Log("Purchasing product asychronously: '" + product->id + "'");
        store().InitiatePurchase(product->id);
    } else {
        engine::Log(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
            "purchase");
    }
}

void InAppsIntegration::OnInitialized() {
    engine::Log("OnInitialized: PASS");
}

void InAppsIntegration::OnInitializeFailed(engine::InitializationFailureReason reason) {
    engine::Log("OnInitializeFailed InitializationFailureReason:" +
                std::string(engine::InitializationFailureReasonName(reason)));
}

void InAppsIntegration::OnPurchaseDeferred(const engine::ProductInfo& product) {
    // A deferred purchase credits nothing; if it is completed later, the grant goes through
    // ProcessPurchase.
    engine::Log("Purchase deferred: " + product.id);
}

void InAppsIntegration::OnPurchaseFailed(const engine::ProductInfo& product,
                                         engine::PurchaseFailureReason reason) {
    engine::Log("OnPurchaseFailed: FAIL. Product: '" + product.id +
                "', PurchaseFailureReason: " + std::string(engine::PurchaseFailureReasonName(reason)));
}

engine::PurchaseProcessingResult InAppsIntegration::ProcessPurchase(const engine::PurchaseRecord& purchase) {
    const std::vector<std::string> ids = TavGemShopPanelManager::GetDistincProductIds();
    if (std::find(ids.begin(), ids.end(), purchase.productId) == ids.end()) {
        engine::Log("ProcessPurchase: product '" + purchase.productId +
                    "' is not sold here, nothing granted");
        return engine::PurchaseProcessingResult::Complete;
    }
    engine::Log("ProcessPurchase: PASS. Product: '" + purchase.productId + "'");
    // NOTE: the purchase is confirmed to the store only once its pack is saved; until then the
    // store keeps it and reports it again, on this run or the next.
    return GrantOnce(purchase) ? engine::PurchaseProcessingResult::Complete
                               : engine::PurchaseProcessingResult::Pending;
}

bool InAppsIntegration::GrantOnce(const engine::PurchaseRecord& purchase) {
    engine::Prefs& prefs = engine().prefs();
    const std::string granted = kGrantedKeyPrefix + purchase.transactionId;
    // The mark shows the pack was already credited, so only the save is repeated: an earlier one
    // may have failed, and its result decides between Complete and Pending.
    if (prefs.HasKey(granted)) return prefs.Save();
    InitScript* wallet = InitScript::Instance;
    // This must come before the mark is set; otherwise the next report would find the mark and
    // skip a pack that was never credited.
    if (!wallet) {
        engine::Log("ProcessPurchase: no wallet to credit '" + purchase.productId + "', kept for later");
        return false;
    }
    const TavProducts* record = TavGemShopPanelManager::Find(purchase.productId);
    // Saves are held so that the mark and the wallet's changes are written together. A save
    // between them could keep the mark without the pack, losing it, or the pack without the mark,
    // crediting it twice.
    prefs.HoldSaves();
    prefs.SetInt(granted, 1);
    wallet->PurchaseSucceded(purchase.productId,
                             record ? std::optional(record->waitedPurchaseGems) : std::nullopt);
    // On false the mark is still in memory, so another report in this run takes the early return
    // above and only tries to save again.
    return prefs.ReleaseSaves();
}
