#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "engine/sdk/PurchaseStore.h"

namespace engine {

// One product of the desktop store's catalogue.
struct LocalStoreProduct {
    std::string id;
    double price = 0;
    std::string priceText;  // "$0.99"
    bool available = true;
};

// The desktop build's store: prices from its catalogue, a confirm dialog that the game draws
// (ConfirmationRequested / AnswerConfirmation). A completed purchase is written to a ledger in
// the data folder before the game hears of it and leaves only once the game has processed it,
// so a game closed or killed in between is told again on its next start.
class LocalPurchaseStore : public PurchaseStore {
public:
    static constexpr const char* kLedgerFile = "purchases.json";

    // An empty data folder keeps the ledger in memory only.
    LocalPurchaseStore(std::vector<LocalStoreProduct> catalogue, const std::filesystem::path& dataDir);

    void AddProduct(ProductDefinition product) override;
    void Initialize(PurchaseListener& listener) override;
    void SetListener(PurchaseListener* listener) override;
    [[nodiscard]] const PurchaseListener* listener() const override { return listener_; }
    [[nodiscard]] bool initialized() const override { return initialized_; }
    [[nodiscard]] const ProductInfo* FindProduct(std::string_view id) const override;
    [[nodiscard]] std::vector<ProductInfo> Products() const override { return products_; }
    void InitiatePurchase(std::string_view id) override;
    void ConfirmPendingPurchase(const PurchaseRecord& purchase) override;
    void AnswerConfirmation(ConfirmAnswer answer) override;
    [[nodiscard]] bool awaitingConfirmation() const override { return awaiting_.has_value(); }
    void Pump() override;

    // Completed purchases the game has not processed yet, oldest first.
    [[nodiscard]] const std::vector<PurchaseRecord>& unconfirmed() const { return ledger_; }
    // Test seam: runs after a completion is in the ledger, before the game hears of it.
    std::function<void(const PurchaseRecord&)> onRecorded;
    // Test seam: runs after the game has processed a completion, before the ledger lets it go.
    std::function<void(const PurchaseRecord&)> onProcessed;

private:
    void FinishInitializing();
    void Deliver(const PurchaseRecord& purchase);
    void RedeliverUnconfirmed();
    void Forget(const std::string& transactionId);
    void LoadLedger();
    void StoreLedger() const;
    [[nodiscard]] std::string NewTransactionId();

    std::vector<LocalStoreProduct> catalogue_;
    std::filesystem::path ledgerFile_;
    std::vector<ProductDefinition> definitions_;
    std::vector<ProductInfo> products_;
    std::vector<PurchaseRecord> ledger_;
    PurchaseListener* listener_ = nullptr;
    bool initializing_ = false;
    bool initialized_ = false;
    std::optional<ProductInfo> awaiting_;
    // Reports to deliver on the next Pump, in order.
    std::deque<std::function<void(PurchaseListener&)>> queue_;
    bool redeliver_ = false;
};

}  // namespace engine
