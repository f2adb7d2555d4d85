/*
 * Follows a purchase from the registration of the products to the credit in the wallet, with a
 * fake store whose answers each test gives by hand. The order matters: install the store, build
 * the shop, let the initializing succeed, then press a button. The game's answer to a completion
 * decides what the store does next, since Complete ends the purchase and Pending keeps it for
 * another delivery.
 */
#include <gtest/gtest.h>

#include "tavorin/iap/IapFixture.h"
#include "tavorin/iap/InAppsIntegration.h"
#include "zestora/core/PrefKeys.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

using engine::PurchaseProcessingResult;
using engine::PurchaseRecord;
using iap_test::IapFixture;
using Zestora::Scripts::Core::InitScript;
using Zestora::Scripts::Core::TavShopGiftDTO;

using InAppsIntegrationTest = IapFixture;

std::vector<engine::ProductInfo> OnSale() {
    return {{"small", engine::ProductType::Consumable, true, 0.99, "$0.99"},
            {"pack", engine::ProductType::Consumable, true, 4.99, "$4.99"}};
}

TEST_F(InAppsIntegrationTest, AProductListedTwiceIsRegisteredOnceForBothStores) {
    engine::FakePurchaseStore& store = FakeStore();
    BuildShop();
    // The shop holds three records but two distinct ids, so the second "small" must not be
    // registered again.
    ASSERT_EQ(store.added.size(), 2u);
    EXPECT_EQ(store.added[0].id, "small");
    EXPECT_EQ(store.added[1].id, "pack");
    EXPECT_EQ(store.added[0].storeIds.at("GooglePlay"), "small");
    EXPECT_EQ(store.added[0].storeIds.at("AppleAppStore"), "small");
    EXPECT_EQ(store.initializeCalls, 1);
    EXPECT_EQ(TavGemShopPanelManager::Find("small"), TavGemShopPanelManager::GetDistinctTavProductses()[0]);
}

// Two purchases asked one after the other; the store completes them in either order.
class TwoPurchases : public IapFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(TwoPurchases, EachCompletionGrantsItsOwnPackOnce) {
    engine::FakePurchaseStore& store = FakeStore();
    BuildShop();
    store.SucceedInitializing(OnSale());
    const int gems = InitScript::Gems;
    Button("small").Buy();
    Button("pack").Buy();
    EXPECT_EQ(store.started, (std::vector<std::string>{"small", "pack"}));
    // This note holds a single gift, the last one asked for. If completions were paid from it,
    // both would pay the pack and give 700 gems instead of 410, so the gift has to follow the
    // product id.
    EXPECT_EQ(InitScript::waitedPurchaseGems, iap_test::kPack) << "the shop's note of the last ask";
    const PurchaseRecord small{"t1", "small"}, pack{"t2", "pack"};
    const bool packFirst = GetParam();
    EXPECT_EQ(store.Complete(packFirst ? pack : small), PurchaseProcessingResult::Complete);
    EXPECT_EQ(store.Complete(packFirst ? small : pack), PurchaseProcessingResult::Complete);
    // A store that reports a completion twice does not pay twice.
    EXPECT_EQ(store.Complete(small), PurchaseProcessingResult::Complete);
    // The repeated t1 was answered Complete as well, so the store lets it go, yet the sum holds
    // each pack just once.
    EXPECT_EQ(InitScript::Gems, gems + 60 + 350);
    EXPECT_EQ(Prefs().GetInt("Bomb"), 2);
    EXPECT_FALSE(Prefs().HasUnsavedChanges()) << "the credit is saved before the store hears Complete";
}

INSTANTIATE_TEST_SUITE_P(Orders, TwoPurchases, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "PackFirst" : "SmallFirst"; });

TEST_F(InAppsIntegrationTest, FailedAndDeferredPurchasesGrantNothing) {
    engine::FakePurchaseStore& store = FakeStore();
    BuildShop();
    store.SucceedInitializing(OnSale());
    const int gems = InitScript::Gems;
    Button("pack").Buy();
    store.Defer("pack");
    store.Fail("pack", engine::PurchaseFailureReason::PaymentDeclined);
    EXPECT_EQ(InitScript::Gems, gems);
    // Getting the default of -1 back shows that the key was never written, which a stored 0 would
    // not.
    EXPECT_EQ(Prefs().GetInt("Bomb", -1), -1);
}

TEST_F(InAppsIntegrationTest, BuyingBeforeTheStoreIsReadyStartsNothing) {
    engine::FakePurchaseStore& store = FakeStore();
    BuildShop();
    // Pressed after the shop is built but before the store has reported its products.
    Button("small").Buy();
    EXPECT_TRUE(store.started.empty());
}

TEST_F(InAppsIntegrationTest, ACompletionWithoutAWalletWaitsForTheNextOne) {
    engine::FakePurchaseStore& store = FakeStore();
    BuildShop();
    store.SucceedInitializing(OnSale());
    const int gems = InitScript::Gems;
    InitScript::Instance->gameObject().Destroy();
    // The frame lets the destruction of the wallet take effect before the completion arrives.
    Engine().RunFrames(1);
    // With no wallet to credit, Pending makes the store keep the purchase instead of losing it.
    EXPECT_EQ(store.Complete({"t9", "small"}), PurchaseProcessingResult::Pending);
    Wallet();
    Engine().RunFrames(1);
    // Setting the listener again makes the store deliver its unconfirmed purchases, and this time
    // there is a wallet to pay into.
    store.SetListener(InAppsIntegration::THIS);
    EXPECT_TRUE(store.unconfirmed.empty());
    EXPECT_EQ(InitScript::Gems, gems + 60);
}

// The store's price, and what the button shows for it.
struct PriceCase {
    double price;
    const char* shown;
};

class PriceLabel : public IapFixture, public ::testing::WithParamInterface<PriceCase> {};

// The price is just the test for whether to show a label; the text is the store's own string. So
// 0.01 still reads "loading", while 0.02 shows "$9.99".
TEST_P(PriceLabel, ShowsTheStorePriceOnlyAboveOneCent) {
    engine::FakePurchaseStore& store = FakeStore();
    BuildShop();
    TavProductsTemplateInfo& button = Button("small");
    Engine().RunFrames(1);
    EXPECT_EQ(button.localizedPriceText.get()->text, "loading");
    store.SucceedInitializing({{"small", engine::ProductType::Consumable, true, GetParam().price, "$9.99"}});
    Engine().RunFrames(1);
    EXPECT_EQ(button.localizedPriceText.get()->text, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Prices, PriceLabel,
                         ::testing::Values(PriceCase{0, "loading"}, PriceCase{0.01, "loading"},
                                           PriceCase{0.02, "$9.99"}, PriceCase{9.99, "$9.99"}));

TEST_F(InAppsIntegrationTest, TheRemoveAdsPackStoresTheAdvertSwitch) {
    BuildShop();
    // Calls the wallet directly, because "noads" is not among the records of this shop.
    InitScript::Instance->PurchaseSucceded("noads", TavShopGiftDTO{.removeAds = true});
    EXPECT_EQ(Prefs().GetInt(PrefKeys::ShopRemoveAds), 1);
}

}  // namespace
