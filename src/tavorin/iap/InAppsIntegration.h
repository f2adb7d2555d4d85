#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/RunStatics.h"
#include "engine/sdk/PurchaseStore.h"
#include "tavorin/common/TavorinPrefKeys.h"

// The game's side of the purchase store: registers the shop's products, starts purchases and
// grants what the store reports as bought.
class InAppsIntegration : public engine::Component, public engine::PurchaseListener {
public:
    static inline InAppsIntegration* THIS = nullptr;
    // Marks a purchase whose pack was granted and saved: "PurchaseGranted.<transaction>".
    static constexpr const char* kGrantedKeyPrefix = Tavorin::Scripts::PrefKeys::PurchaseGrantedPrefix;

    void Start() override;
    void OnDestroy() override;

    void InitializePurchasing();
    [[nodiscard]] bool IsInitialized();
    void BuyProductID(const std::string& productId);

    void OnInitialized() override;
    void OnInitializeFailed(engine::InitializationFailureReason reason) override;
    void OnPurchaseDeferred(const engine::ProductInfo& product) override;
    void OnPurchaseFailed(const engine::ProductInfo& product, engine::PurchaseFailureReason reason) override;
    engine::PurchaseProcessingResult ProcessPurchase(const engine::PurchaseRecord& purchase) override;

private:
    // NOTE: the store controller and its extension provider are the services' store itself; no
    // pointer to it is kept here, so a store replaced by the services can never dangle.
    [[nodiscard]] engine::PurchaseStore& store();
    // Grants the pack of the product the purchase names, once per transaction; false when the
    // grant could not be saved (the store then offers the purchase again).
    bool GrantOnce(const engine::PurchaseRecord& purchase);
    void BuyFromStore(const std::string& productId);

    static inline const engine::RunStatics::Hook statics_{"InAppsIntegration", THIS};
};
