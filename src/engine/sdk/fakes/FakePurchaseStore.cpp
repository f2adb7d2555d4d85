/*
 * Stands in for a store whose reports are scripted by the test and forwarded to the current
 * listener within the same call. Purchases that get a pending answer, or that complete while
 * nobody listens, collect in one list. They leave it when confirmed, or when a listener set after
 * initialization is told of them again.
 */
#include "engine/sdk/fakes/FakePurchaseStore.h"

#include <algorithm>

namespace engine {

void FakePurchaseStore::AddProduct(ProductDefinition product) {
    added.push_back(std::move(product));
}

void FakePurchaseStore::Initialize(PurchaseListener& listener) {
    ++initializeCalls;
    SetListener(&listener);
}

void FakePurchaseStore::SetListener(PurchaseListener* listener) {
    listener_ = listener;
    if (!listener_ || !initialized_) return;
    // Works on a copy because Complete appends to the same list whenever the answer is pending
    // again. With two owed and one answered as pending, the list ends up holding just that one.
    const std::vector<PurchaseRecord> owed = unconfirmed;
    unconfirmed.clear();
    for (const PurchaseRecord& record : owed) Complete(record);
}

const ProductInfo* FakePurchaseStore::FindProduct(std::string_view id) const {
    auto it =
        std::find_if(products_.begin(), products_.end(), [&](const ProductInfo& p) { return p.id == id; });
    // Points into the product list, so it is valid only until SucceedInitializing replaces that
    // list.
    return it == products_.end() ? nullptr : &*it;
}

void FakePurchaseStore::ConfirmPendingPurchase(const PurchaseRecord& purchase) {
    std::erase_if(unconfirmed,
                  [&](const PurchaseRecord& r) { return r.transactionId == purchase.transactionId; });
}

void FakePurchaseStore::SucceedInitializing(std::vector<ProductInfo> products) {
    products_ = std::move(products);
    // Set before the listener is told, so its callback already sees an initialized store with
    // products.
    initialized_ = true;
    if (listener_) listener_->OnInitialized();
}

void FakePurchaseStore::FailInitializing(InitializationFailureReason reason) {
    if (listener_) listener_->OnInitializeFailed(reason);
}

PurchaseProcessingResult FakePurchaseStore::Complete(const PurchaseRecord& purchase) {
    if (!listener_) {
        unconfirmed.push_back(purchase);
        return PurchaseProcessingResult::Pending;
    }
    const PurchaseProcessingResult result = listener_->ProcessPurchase(purchase);
    if (result == PurchaseProcessingResult::Pending) unconfirmed.push_back(purchase);
    return result;
}

void FakePurchaseStore::Defer(std::string_view id) {
    if (listener_) listener_->OnPurchaseDeferred(Info(id));
}

void FakePurchaseStore::Fail(std::string_view id, PurchaseFailureReason reason) {
    if (listener_) listener_->OnPurchaseFailed(Info(id), reason);
}

ProductInfo FakePurchaseStore::Info(std::string_view id) const {
    const ProductInfo* found = FindProduct(id);
    // An unknown id still yields a record carrying that id, so failures can be reported for
    // products never listed.
    return found ? *found : ProductInfo{std::string(id)};
}

}  // namespace engine
