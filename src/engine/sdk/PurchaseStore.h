#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/SubscriberList.h"

namespace engine {

enum class ProductType : std::int32_t { Consumable = 0, NonConsumable = 1 };

enum class InitializationFailureReason : std::int32_t {
    PurchasingUnavailable = 0,
    NoProductsAvailable = 1,
    AppNotKnown = 2,
};

enum class PurchaseFailureReason : std::int32_t {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

[[nodiscard]] std::string_view InitializationFailureReasonName(InitializationFailureReason reason);
[[nodiscard]] std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason);

// A product the game sells: one identifier, and the identifier each store knows it by.
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
    std::map<std::string, std::string, std::less<>> storeIds;  // "GooglePlay" -> "gems_100"
};

// What the store says about a product once initialised.
struct ProductInfo {
    std::string id;
    ProductType type = ProductType::Consumable;
    bool availableToPurchase = false;
    double localizedPrice = 0;
    std::string localizedPriceString;
};

// A completed purchase: the store keeps offering it (now and on every later start) until the
// game confirms it.
struct PurchaseRecord {
    std::string transactionId;
    std::string productId;
};

enum class PurchaseProcessingResult : std::int32_t { Complete = 0, Pending = 1 };

// The game's side of a store. Every call comes on the main thread, from the store's Pump().
class PurchaseListener {
public:
    virtual ~PurchaseListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual void OnPurchaseDeferred(const ProductInfo& product) = 0;
    virtual void OnPurchaseFailed(const ProductInfo& product, PurchaseFailureReason reason) = 0;
    // Complete: the purchase is done with. Pending: the store offers it again until
    // ConfirmPendingPurchase.
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseRecord& purchase) = 0;
};

// How the player answers a store's own confirm dialog.
enum class ConfirmAnswer : std::int32_t { Buy = 0, Defer = 1, Cancel = 2 };

// The in-app purchase store: products registered before initialising, then looked up, bought and
// confirmed.
class PurchaseStore {
public:
    virtual ~PurchaseStore() = default;

    // Only before Initialize; a product added twice is kept once.
    virtual void AddProduct(ProductDefinition product) = 0;
    // Starts initialising; the listener hears the outcome and every purchase from then on. The
    // listener must stay alive until it is replaced or cleared.
    virtual void Initialize(PurchaseListener& listener) = 0;
    // Hands the reports to another listener (a new scene's), or to none (null): what happens
    // meanwhile waits. A new listener hears again every completion not yet confirmed.
    virtual void SetListener(PurchaseListener* listener) = 0;
    [[nodiscard]] virtual const PurchaseListener* listener() const = 0;
    [[nodiscard]] virtual bool initialized() const = 0;
    [[nodiscard]] virtual const ProductInfo* FindProduct(std::string_view id) const = 0;
    [[nodiscard]] virtual std::vector<ProductInfo> Products() const = 0;
    virtual void InitiatePurchase(std::string_view id) = 0;
    virtual void ConfirmPendingPurchase(const PurchaseRecord& purchase) = 0;

    // A store whose confirm dialog the game draws raises this with the product in question and
    // waits for AnswerConfirmation; stores with dialogs of their own never raise it.
    SubscriberList<const ProductInfo&> ConfirmationRequested;
    virtual void AnswerConfirmation(ConfirmAnswer answer) { (void)answer; }
    [[nodiscard]] virtual bool awaitingConfirmation() const { return false; }

    // Called once a frame by the engine; delivers what happened since, never waiting.
    virtual void Pump() {}
};

}  // namespace engine
