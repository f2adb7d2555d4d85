/*
 * Drives LocalPurchaseStore through its purchase flow with a listener that records each callback
 * as text. Setup adds products, initialises the store and pumps it once; a purchase then asks for
 * confirmation, receives an answer, and is reported to the listener on a later pump. A completed
 * purchase that the listener leaves pending stays in a ledger on disk and is reported again by the
 * next store on that folder until it is confirmed. The last tests check that the engine's services
 * swap stores correctly and that the shipped catalogue has usable prices.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/sdk/LocalPurchaseStore.h"
#include "engine/sdk/Services.h"
#include "engine/sdk/fakes/FakePurchaseStore.h"
#include "support/ServiceTestSupport.h"

namespace {

using engine::ConfirmAnswer;
using engine::LocalPurchaseStore;
using engine::PurchaseProcessingResult;

// Writes down what the store told it, and answers completions with `answer`.
struct Recorder : engine::PurchaseListener {
    std::vector<std::string> heard;
    // Complete settles the purchase at once; Pending keeps it among the unconfirmed ones until
    // ConfirmPendingPurchase is called.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
    void OnInitialized() override { heard.push_back("initialised"); }
    void OnInitializeFailed(engine::InitializationFailureReason r) override {
        heard.push_back("init failed " + std::string(engine::InitializationFailureReasonName(r)));
    }
    void OnPurchaseDeferred(const engine::ProductInfo& p) override { heard.push_back("deferred " + p.id); }
    void OnPurchaseFailed(const engine::ProductInfo& p, engine::PurchaseFailureReason r) override {
        heard.push_back("failed " + p.id + " " + std::string(engine::PurchaseFailureReasonName(r)));
    }
    PurchaseProcessingResult ProcessPurchase(const engine::PurchaseRecord& p) override {
        heard.push_back("completed " + p.productId);
        return answer;
    }
};

// Two products on sale and one, "gone", that is listed but cannot be bought, as its last value
// says.
std::vector<engine::LocalStoreProduct> Catalogue() {
    return {{"gems", 0.99, "$0.99", true}, {"pack", 4.99, "$4.99", true}, {"gone", 1.99, "$1.99", false}};
}

// The store reports to the recorder by reference, so the recorder has to outlive it. An empty
// folder means nothing is carried over between stores.
std::unique_ptr<LocalPurchaseStore> Ready(Recorder& recorder, const std::filesystem::path& dir = {}) {
    auto store = std::make_unique<LocalPurchaseStore>(Catalogue(), dir);
    // Covers a repeated id and one missing from the catalogue as well as the ordinary ones.
    for (const char* id : {"gems", "pack", "gems", "gone", "unknown"}) store->AddProduct({id});
    store->Initialize(recorder);
    // Initialisation is reported during a pump, so without this the recorder would not have heard
    // its result yet.
    store->Pump();
    return store;
}

TEST(LocalPurchaseStore, AProductAddedTwiceIsKnownOnceWithItsCataloguePrice) {
    Recorder recorder;
    auto store = Ready(recorder);
    EXPECT_EQ(recorder.heard, std::vector<std::string>{"initialised"});
    // Five calls with "gems" twice make four products. The unknown one counts too, but is not
    // available.
    EXPECT_EQ(store->Products().size(), 4u);
    ASSERT_NE(store->FindProduct("pack"), nullptr);
    // AddProduct was given the id alone, so the price can only have come from the catalogue.
    EXPECT_EQ(store->FindProduct("pack")->localizedPriceString, "$4.99");
    EXPECT_FALSE(store->FindProduct("gone")->availableToPurchase);
    EXPECT_FALSE(store->FindProduct("unknown")->availableToPurchase);
}

TEST(LocalPurchaseStore, WithoutAnyProductOnSaleInitialisingFails) {
    Recorder recorder;
    // With an empty catalogue, the one product added has no entry to match and nothing is on sale.
    LocalPurchaseStore store({}, {});
    store.AddProduct({"gems"});
    store.Initialize(recorder);
    store.Pump();
    EXPECT_EQ(recorder.heard, std::vector<std::string>{"init failed NoProductsAvailable"});
    EXPECT_FALSE(store.initialized());
}

// Each answer of the confirm dialog, and what the game then hears.
struct AnswerCase {
    ConfirmAnswer answer;
    const char* heard;
    // How many purchases are left waiting for ConfirmPendingPurchase after the answer; buying
    // leaves one, the other answers leave none.
    std::size_t unconfirmed;
};

class LocalPurchaseStoreAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(LocalPurchaseStoreAnswers, TheDialogsAnswerIsReportedOnTheNextPump) {
    Recorder recorder;
    // With Complete, a bought product would be settled at once and the count of unconfirmed
    // purchases would be 0 in all three cases.
    recorder.answer = PurchaseProcessingResult::Pending;
    auto store = Ready(recorder);
    std::vector<std::string> asked;
    auto subscription =
        store->ConfirmationRequested.Subscribe([&](const engine::ProductInfo& p) { asked.push_back(p.id); });
    store->InitiatePurchase("pack");
    // Checked before any pump: the request for the dialog is raised inside InitiatePurchase,
    // unlike the result, which waits for a pump.
    EXPECT_EQ(asked, std::vector<std::string>{"pack"});
    EXPECT_TRUE(store->awaitingConfirmation());
    store->AnswerConfirmation(GetParam().answer);
    store->Pump();
    EXPECT_EQ(recorder.heard.back(), GetParam().heard);
    EXPECT_EQ(store->unconfirmed().size(), GetParam().unconfirmed);
    EXPECT_FALSE(store->awaitingConfirmation());
}

INSTANTIATE_TEST_SUITE_P(Answers, LocalPurchaseStoreAnswers,
                         ::testing::Values(AnswerCase{ConfirmAnswer::Buy, "completed pack", 1},
                                           AnswerCase{ConfirmAnswer::Defer, "deferred pack", 0},
                                           AnswerCase{ConfirmAnswer::Cancel, "failed pack UserCancelled",
                                                      0}));

TEST(LocalPurchaseStore, PurchasesThatCannotStartFailWithTheirReason) {
    Recorder recorder;
    LocalPurchaseStore early(Catalogue(), {});
    early.Initialize(recorder);
    // No pump has run since Initialize, so the store is not ready and the purchase must be
    // refused.
    early.InitiatePurchase("gems");
    early.Pump();
    EXPECT_EQ(recorder.heard.back(), "failed gems PurchasingUnavailable");
    auto store = Ready(recorder);
    store->InitiatePurchase("gone");
    // Left without an answer on purpose. This purchase stays open, which is why the one for "pack"
    // is refused.
    store->InitiatePurchase("gems");
    store->InitiatePurchase("pack");
    store->Pump();
    // The recorder also holds what the earlier store reported, so the last two entries are
    // compared. The open purchase of "gems" adds none.
    const std::vector<std::string> tail(recorder.heard.end() - 2, recorder.heard.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"failed gone ProductUnavailable",
                                              "failed pack ExistingPurchasePending"}));
}

TEST(LocalPurchaseStore, ACompletionNotConfirmedIsReportedAgainOnTheNextStartUntilConfirmed) {
    sdktest::TempDir dir("store-ledger");
    Recorder first;
    first.answer = PurchaseProcessingResult::Pending;
    {
        // The inner block destroys this store before the next one starts, as closing the game
        // would.
        auto store = Ready(first, dir.path());
        store->InitiatePurchase("gems");
        store->AnswerConfirmation(ConfirmAnswer::Buy);
        store->Pump();
    }
    Recorder second;
    second.answer = PurchaseProcessingResult::Pending;
    auto store = Ready(second, dir.path());
    // The ledger entry is reported after initialisation, within the same single pump.
    EXPECT_EQ(second.heard, (std::vector<std::string>{"initialised", "completed gems"}));
    ASSERT_EQ(store->unconfirmed().size(), 1u);
    store->ConfirmPendingPurchase(store->unconfirmed().front());
    Recorder third;
    // The second store is still alive here, so the confirmation must have reached the disk when it
    // was made, not when the store closed.
    auto after = Ready(third, dir.path());
    EXPECT_EQ(third.heard, std::vector<std::string>{"initialised"});
}

TEST(LocalPurchaseStore, AnUnreadableLedgerIsSetAsideAndTheStoreStartsEmpty) {
    sdktest::TempDir dir("store-damaged");
    { std::ofstream(dir.path() / LocalPurchaseStore::kLedgerFile) << "{not json"; }
    Recorder recorder;
    auto store = Ready(recorder, dir.path());
    EXPECT_TRUE(store->unconfirmed().empty());
    // The damaged ledger is kept under another name, not deleted, so its content can still be
    // looked at.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "purchases.json.unreadable"));
}

}  // namespace

namespace {

TEST(ServicesPurchases, AFakeStandsInUntilResetPutsTheLocalStoreBack) {
    engine::Engine e;
    // A dynamic_cast of a pointer gives null for another type, so this tells which kind of store
    // is in place.
    EXPECT_NE(dynamic_cast<engine::LocalPurchaseStore*>(&e.services().purchases()), nullptr);
    e.services().SetPurchases(std::make_unique<engine::FakePurchaseStore>());
    EXPECT_NE(dynamic_cast<engine::FakePurchaseStore*>(&e.services().purchases()), nullptr);
    e.services().Reset();
    EXPECT_NE(dynamic_cast<engine::LocalPurchaseStore*>(&e.services().purchases()), nullptr);
}

TEST(ServicesPurchases, TheShippedCatalogueSellsEveryProductOfTheShop) {
    engine::Engine e;
    const engine::ServiceSettings settings = engine::ServiceSettings::Load(e.assets(), {});
    ASSERT_FALSE(settings.storeProducts.empty());
    for (const auto& product : settings.storeProducts) {
        // A product with no price, or one of a cent or less, fails here along with its id.
        EXPECT_GT(product.price, 0.01) << product.id;
        EXPECT_FALSE(product.priceText.empty()) << product.id;
    }
}

}  // namespace
