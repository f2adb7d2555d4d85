#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/PurchaseStore.h"

namespace engine {

// A store for tests: it does nothing by itself; the test says what the store reports, and each
// report reaches the listener at once. Completions the game leaves pending are kept, like a
// real store's, and told again to the next listener.
class FakePurchaseStore : public PurchaseStore {
public:
    void AddProduct(ProductDefinition product) override;
    void Initialize(PurchaseListener& listener) override;
    void SetListener(PurchaseListener* listener) override;
    [[nodiscard]] const PurchaseListener* listener() const override { return listener_; }
    [[nodiscard]] bool initialized() const override { return initialized_; }
    [[nodiscard]] const ProductInfo* FindProduct(std::string_view id) const override;
    [[nodiscard]] std::vector<ProductInfo> Products() const override { return products_; }
    void InitiatePurchase(std::string_view id) override { started.emplace_back(id); }
    void ConfirmPendingPurchase(const PurchaseRecord& purchase) override;

    // Scripted reports.
    void SucceedInitializing(std::vector<ProductInfo> products);
    void FailInitializing(InitializationFailureReason reason);
    // Returns what the game answered.
    PurchaseProcessingResult Complete(const PurchaseRecord& purchase);
    void Defer(std::string_view id);
    void Fail(std::string_view id, PurchaseFailureReason reason);

    std::vector<ProductDefinition> added;
    int initializeCalls = 0;
    std::vector<std::string> started;
    std::vector<PurchaseRecord> unconfirmed;

private:
    [[nodiscard]] ProductInfo Info(std::string_view id) const;

    PurchaseListener* listener_ = nullptr;
    bool initialized_ = false;
    std::vector<ProductInfo> products_;
};

}  // namespace engine
