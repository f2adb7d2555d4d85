/*
 * Runs a purchase from request to confirmation against a local catalogue, with a JSON ledger of
 * the purchases still owed to the game. InitiatePurchase either queues a failure or raises
 * ConfirmationRequested, and AnswerConfirmation turns the answer into a queued report. Pump runs
 * those reports, so the listener is called from there and not from inside the requesting call.
 * Buying writes the ledger before the report is queued; Deliver and ConfirmPendingPurchase take
 * entries out again through Forget. The redeliver_ flag makes Pump offer the whole ledger once
 * more after initialising or a change of listener.
 */
#include "engine/sdk/LocalPurchaseStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Written beside, flushed to the disk and renamed over the old one: a kill or a power cut leaves
// the old ledger or the new one, never a torn one.
bool WriteDurably(const std::filesystem::path& file, const std::string& body) {
    std::error_code error;
    // The error is not looked at here: if the folder is missing after all, the open below fails
    // and reports it.
    std::filesystem::create_directories(file.parent_path(), error);
    std::filesystem::path partial = file;
    partial += ".partial";
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // A short write counts as a failure too, and the function then returns before the rename, so
    // the old file stays in place.
    bool ok = ::write(fd, body.data(), body.size()) == static_cast<ssize_t>(body.size());
    // The call stands left of && so that it runs even when an earlier step failed; the same order
    // on the next line makes sure the descriptor is closed.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok) return false;
    std::filesystem::rename(partial, file, error);
    return !error;
}

}  // namespace

// The ledger is read right here, so purchases left from an earlier run are in unconfirmed() before
// Initialize is called. They reach the listener only after initialising succeeds.
LocalPurchaseStore::LocalPurchaseStore(std::vector<LocalStoreProduct> catalogue,
                                       const std::filesystem::path& dataDir)
    : catalogue_(std::move(catalogue)) {
    if (!dataDir.empty()) ledgerFile_ = dataDir / kLedgerFile;
    LoadLedger();
}

// The product list is frozen from Initialize on, because FinishInitializing builds products_ from
// it once. After a failed initialisation both flags are false again and products can be added for
// another attempt.
void LocalPurchaseStore::AddProduct(ProductDefinition product) {
    if (initializing_ || initialized_) {
        Log("store: product " + product.id + " added after initialising, ignored");
        return;
    }
    const bool known = std::any_of(definitions_.begin(), definitions_.end(),
                                   [&](const ProductDefinition& d) { return d.id == product.id; });
    if (!known) definitions_.push_back(std::move(product));
}

void LocalPurchaseStore::Initialize(PurchaseListener& listener) {
    listener_ = &listener;
    // A store that is already up does not call OnInitialized again; the listener just gets the
    // unconfirmed purchases on the next Pump.
    if (initialized_) {
        redeliver_ = true;
        return;
    }
    if (initializing_) return;
    initializing_ = true;
    // Queued rather than run at once, so the outcome arrives through Pump and never inside the
    // caller's Initialize.
    queue_.push_back([this](PurchaseListener&) { FinishInitializing(); });
}

void LocalPurchaseStore::SetListener(PurchaseListener* listener) {
    listener_ = listener;
    // Before initialising is done the flag is not needed, as FinishInitializing sets it itself.
    if (listener_ && initialized_) redeliver_ = true;
}

void LocalPurchaseStore::FinishInitializing() {
    initializing_ = false;
    for (const ProductDefinition& d : definitions_) {
        // Starts as unavailable with no price. A product registered by the game but absent from
        // the catalogue keeps these values and is still listed, so FindProduct finds it while
        // InitiatePurchase refuses it.
        ProductInfo info{d.id, d.type, false, 0, ""};
        auto it = std::find_if(catalogue_.begin(), catalogue_.end(),
                               [&](const LocalStoreProduct& p) { return p.id == d.id; });
        if (it != catalogue_.end()) {
            info.availableToPurchase = it->available;
            info.localizedPrice = it->price;
            info.localizedPriceString = it->priceText;
        }
        products_.push_back(std::move(info));
    }
    const bool anyKnown = std::any_of(products_.begin(), products_.end(),
                                      [](const ProductInfo& p) { return p.availableToPurchase; });
    if (!anyKnown) {
        // Cleared so that a second Initialize does not append the same products again.
        products_.clear();
        if (listener_) listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
        return;
    }
    initialized_ = true;
    if (listener_) listener_->OnInitialized();
    // Set after OnInitialized, and read by Pump once its queue is empty, so the listener hears
    // that the store is ready before old purchases come in.
    redeliver_ = true;
}

// The pointer leads into products_, which no longer changes once initialising has succeeded.
const ProductInfo* LocalPurchaseStore::FindProduct(std::string_view id) const {
    auto it =
        std::find_if(products_.begin(), products_.end(), [&](const ProductInfo& p) { return p.id == id; });
    return it == products_.end() ? nullptr : &*it;
}

void LocalPurchaseStore::InitiatePurchase(std::string_view id) {
    const ProductInfo* found = FindProduct(id);
    // An unknown id still needs a product for the failure report, so one is made that carries only
    // the id. It is a copy because the report runs later, from Pump.
    ProductInfo product = found ? *found : ProductInfo{std::string(id)};
    auto fail = [this, product](PurchaseFailureReason reason) {
        queue_.push_back([product, reason](PurchaseListener& l) { l.OnPurchaseFailed(product, reason); });
    };
    if (!initialized_) return fail(PurchaseFailureReason::PurchasingUnavailable);
    if (!found || !found->availableToPurchase) return fail(PurchaseFailureReason::ProductUnavailable);
    if (awaiting_) return fail(PurchaseFailureReason::ExistingPurchasePending);
    // Set before the event is raised, so a subscriber may call AnswerConfirmation straight from
    // its handler.
    awaiting_ = product;
    ConfirmationRequested.Raise(product);
}

void LocalPurchaseStore::AnswerConfirmation(ConfirmAnswer answer) {
    // An answer with no question open is ignored, so a second click on the dialog cannot buy
    // twice.
    if (!awaiting_) return;
    const ProductInfo product = *awaiting_;
    // Cleared for each answer, so another purchase can start even before Pump has reported this
    // one.
    awaiting_.reset();
    switch (answer) {
        case ConfirmAnswer::Buy: {
            PurchaseRecord record{NewTransactionId(), product.id};
            // The ledger entry is stored before the report is queued. If the game ends before the
            // next Pump, the following start loads the entry and offers it again.
            ledger_.push_back(record);
            StoreLedger();
            if (onRecorded) onRecorded(record);
            queue_.push_back([this, record](PurchaseListener&) { Deliver(record); });
            break;
        }
        case ConfirmAnswer::Defer:
            queue_.push_back([product](PurchaseListener& l) { l.OnPurchaseDeferred(product); });
            break;
        case ConfirmAnswer::Cancel:
            queue_.push_back([product](PurchaseListener& l) {
                l.OnPurchaseFailed(product, PurchaseFailureReason::UserCancelled);
            });
            break;
    }
}

void LocalPurchaseStore::Deliver(const PurchaseRecord& purchase) {
    // The entry may have gone since the report was queued or the redelivery list was copied, for
    // instance through ConfirmPendingPurchase. Without this look-up the game would be handed a
    // purchase it has already confirmed.
    const bool stillOwed = std::any_of(ledger_.begin(), ledger_.end(), [&](const PurchaseRecord& r) {
        return r.transactionId == purchase.transactionId;
    });
    // With no listener the entry simply stays in the ledger, and the next SetListener asks for it
    // to be offered again.
    if (!stillOwed || !listener_) return;
    const PurchaseProcessingResult result = listener_->ProcessPurchase(purchase);
    if (onProcessed) onProcessed(purchase);
    // On Pending the entry stays until ConfirmPendingPurchase. It is not offered on every Pump,
    // only when redeliver_ is set again or on the next start.
    if (result == PurchaseProcessingResult::Complete) Forget(purchase.transactionId);
}

void LocalPurchaseStore::RedeliverUnconfirmed() {
    // Works on a copy, because Deliver and the listener's own confirmations erase from ledger_
    // during the loop.
    const std::vector<PurchaseRecord> owed = ledger_;
    for (const PurchaseRecord& record : owed) Deliver(record);
}

void LocalPurchaseStore::ConfirmPendingPurchase(const PurchaseRecord& purchase) {
    Forget(purchase.transactionId);
}

void LocalPurchaseStore::Forget(const std::string& transactionId) {
    const auto before = ledger_.size();
    std::erase_if(ledger_, [&](const PurchaseRecord& r) { return r.transactionId == transactionId; });
    // An unknown or already forgotten id changes nothing and costs no disk write, so confirming
    // twice does no harm.
    if (ledger_.size() != before) StoreLedger();
}

void LocalPurchaseStore::Pump() {
    // Reports wait while no listener hears them.
    while (listener_ && !queue_.empty()) {
        auto report = std::move(queue_.front());
        // Taken off the queue before it runs, since a report may lead the listener to queue more;
        // those run in this same loop. The listener is tested on each turn because a report may
        // also clear it.
        queue_.pop_front();
        report(*listener_);
    }
    if (listener_ && initialized_ && redeliver_) {
        // Reset before delivering, so a listener replaced during the round sets it anew and gets
        // its own round on the next Pump.
        redeliver_ = false;
        RedeliverUnconfirmed();
    }
}

void LocalPurchaseStore::LoadLedger() {
    if (ledgerFile_.empty() || !std::filesystem::exists(ledgerFile_)) return;
    std::ifstream in(ledgerFile_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object() || !json.contains("unconfirmed") || !json["unconfirmed"].is_array()) {
        // The file is renamed instead of left in place, because the next StoreLedger would
        // overwrite it and its contents would be lost.
        Log("store: the ledger " + ledgerFile_.string() + " is unreadable, kept aside");
        std::error_code error;
        std::filesystem::path aside = ledgerFile_;
        aside += ".unreadable";
        std::filesystem::rename(ledgerFile_, aside, error);
        return;
    }
    for (const auto& entry : json["unconfirmed"]) {
        if (!entry.is_object()) continue;
        PurchaseRecord record{entry.value("transactionId", ""), entry.value("productId", "")};
        // Entries lacking either id are skipped: without a transaction id a purchase could not be
        // told apart or confirmed, and without a product id nothing could be granted.
        if (!record.transactionId.empty() && !record.productId.empty()) ledger_.push_back(std::move(record));
    }
}

// Rewrites the whole list on every change. A failed write is logged, while the ledger in memory
// stays as it is and goes on serving this run.
void LocalPurchaseStore::StoreLedger() const {
    if (ledgerFile_.empty()) return;
    nlohmann::json list = nlohmann::json::array();
    for (const PurchaseRecord& r : ledger_)
        list.push_back({{"transactionId", r.transactionId}, {"productId", r.productId}});
    if (!WriteDurably(ledgerFile_, nlohmann::json{{"unconfirmed", list}}.dump(1)))
        Log("store: cannot write the ledger " + ledgerFile_.string());
}

std::string LocalPurchaseStore::NewTransactionId() {
    // Unique across runs and across a lost ledger, so a game's record of what it granted can
    // never mistake a new purchase for an old one.
    std::random_device device;
    std::ostringstream id;
    // The hex parts are joined without padding, so the length varies; treat the id as an opaque
    // string to compare for equality.
    id << "local-" << std::hex << device() << device() << device() << device();
    return id.str();
}

std::string_view InitializationFailureReasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer. Leaving
    // out a default case lets the compiler warn when a new reason is not named here.
    return "Unknown";
}

// The views point at string literals, so callers may keep them. An out-of-range value gives the
// same text as the Unknown reason.
std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

}  // namespace engine
