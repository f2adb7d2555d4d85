/*
 * Checks the wallet operations of InitScript from two sides at once: the static counters in memory
 * and the keys in the preference store. A test takes its wallet from Wallet(), which starts at 20
 * gems and 5 lives, runs one group of operations and compares both sides. HasUnsavedChanges tells
 * a write that was saved from one still pending. The purchase tests put a pack into the static
 * waitedPurchaseGems and plug recorders into the static services before they call
 * PurchaseSucceded, which uses both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/TempDir.h"
#include "engine/render/ui/UiRect.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/core/WalletFixture.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace wallet_test {
namespace {

using Zestora::Scripts::Core::TavShopGiftDTO;
using Zestora::Scripts::Level::BoostType;
using Zestora::Scripts::Level::BoostTypeName;

// BoostType::None is left out on purpose: it is no inventory item, and spending it must not create
// a store key.
constexpr BoostType kInventory[] = {BoostType::ExtraMoves, BoostType::Packages,    BoostType::Stripes,
                                    BoostType::ExtraTime,  BoostType::Bomb,        BoostType::MulticolorCandy,
                                    BoostType::FreeMove,   BoostType::ExplodeArea, BoostType::Marmalade};

using InitScriptWallet = WalletFixture;

// From 20 gems, adding 5 gives 25 and spending 30 gives -5. A caller that must not overdraw has to
// compare the price with InitScript::Gems first.
TEST_F(InitScriptWallet, GemsAreStoredAndSavedOnEveryChange) {
    InitScript& wallet = Wallet();
    wallet.AddGems(5);
    EXPECT_EQ(InitScript::Gems, 25);
    wallet.SpendGems(30);  // the wallet does not check the balance
    EXPECT_EQ(InitScript::Gems, -5);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::Gems), -5);
    wallet.SetGems(100);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::Gems), 100);
    EXPECT_FALSE(Prefs().HasUnsavedChanges());
}

TEST_F(InitScriptWallet, LivesNeverExceedTheCap) {
    struct Case {
        int lives;
        int add;
        int expected;
    };
    // The cap is 5 here, so 3 + 5 ends at 5 and not 8, while 3 + 1 stays below it at 4.
    const Case cases[] = {{3, 5, 5}, {3, 1, 4}, {0, 2, 2}, {5, 1, 5}, {4, 100, 5}};
    InitScript& wallet = Wallet();
    for (const Case& c : cases) {
        InitScript::lifes(c.lives);
        wallet.AddLife(c.add);
        EXPECT_EQ(InitScript::lifes(), c.expected) << c.lives << " + " << c.add;
        EXPECT_EQ(Prefs().GetInt(PrefKeys::Lifes), c.expected);
    }
    // A count set above the cap through the static setter is cut back as well: 8 reads as 5
    // through GetLife.
    InitScript::lifes(8);
    EXPECT_EQ(wallet.GetLife(), 5);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::Lifes), 5);
    InitScript::lifes(1);
    wallet.RestoreLifes();
    EXPECT_EQ(Prefs().GetInt(PrefKeys::Lifes), 5);
}

TEST_F(InitScriptWallet, SpendLifeWithNoLifeChangesNothing) {
    InitScript& wallet = Wallet();
    // The static setter changes only the count in memory. The store keeps its 5, so a write by
    // SpendLife would show up below.
    InitScript::lifes(0);
    wallet.SpendLife(1);
    EXPECT_EQ(InitScript::lifes(), 0);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::Lifes), 5);  // the store still holds the seeded value
    EXPECT_FALSE(Prefs().HasUnsavedChanges());

    InitScript::lifes(2);
    wallet.SpendLife(1);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::Lifes), 1);
}

TEST_F(InitScriptWallet, BoostsAreAddedWithoutChargeUnderTheirOwnNames) {
    InitScript& wallet = Wallet();
    // The price of 100 is more than the 20 gems at hand, yet the boosts arrive and the gems stay.
    // Charging is the caller's job.
    wallet.BuyBoost(BoostType::Bomb, 100, 2);
    EXPECT_EQ(Prefs().GetInt("Bomb"), 2);
    EXPECT_EQ(InitScript::Gems, 20);
    for (BoostType type : kInventory) {
        wallet.BuyBoost(type, 0, 3);
        wallet.SpendBoost(type);
    }
    for (BoostType type : kInventory) {
        const std::string key(BoostTypeName(type));
        // A type ends at 0 + 3 - 1 = 2. Bomb already had 2 from the purchase above, so it ends at
        // 2 + 3 - 1 = 4.
        EXPECT_EQ(Prefs().GetInt(key), type == BoostType::Bomb ? 4 : 2) << key;
    }
    EXPECT_FALSE(Prefs().HasUnsavedChanges());
}

TEST_F(InitScriptWallet, BoostCountsLiveOnlyInTheStore) {
    InitScript& wallet = Wallet();
    // Written past the wallet, directly into the store. BoostCount must see the 6 and BuyBoost
    // must add to it, so a count cached in the wallet would fail here.
    Prefs().SetInt("Stripes", 6);
    EXPECT_EQ(wallet.BoostCount(BoostType::Stripes), 6);
    wallet.BuyBoost(BoostType::Stripes, 0, 1);
    EXPECT_EQ(Prefs().GetInt("Stripes"), 7);
    wallet.SpendBoost(BoostType::None);
    EXPECT_FALSE(Prefs().HasKey("None"));
}

// The padding is a minimum width and never cuts: 7 becomes 007, while 1234 keeps its four digits.
// The results are store keys, so another format would no longer find stars saved earlier.
TEST_F(InitScriptWallet, LevelKeysHaveAtLeastThreeDigits) {
    const std::pair<int, const char*> cases[] = {{7, "Level.007.StarsCount"},
                                                 {42, "Level.042.StarsCount"},
                                                 {123, "Level.123.StarsCount"},
                                                 {1234, "Level.1234.StarsCount"},
                                                 {0, "Level.000.StarsCount"}};
    for (auto [level, key] : cases) EXPECT_EQ(InitScript::GetLevelKey(level), key);
}

TEST_F(InitScriptWallet, LevelStarsAreLoggedAndLeftForTheNextSave) {
    InitScript& wallet = Wallet();
    engine::LogCapture log;
    wallet.SaveLevelStarsCount(7, 3);
    EXPECT_TRUE(log.Contains("Stars count 3 of level 7 saved."));
    EXPECT_EQ(Prefs().GetInt("Level.007.StarsCount"), 3);
    // Unlike gems, lives and boosts, a star count is only set and not saved. It reaches disk with
    // the next save, whoever makes it.
    EXPECT_TRUE(Prefs().HasUnsavedChanges());
}

TEST_F(InitScriptWallet, DelayedCallRunsAfterItsGameSeconds) {
    InitScript& wallet = Wallet();
    int calls = 0;
    wallet.delayedCall(0.5f, [&calls] { ++calls; });
    // An empty callback has to be tolerated. It falls due within the first run below, so a call
    // through it would show there.
    wallet.delayedCall(0.1f, nullptr);
    // 0.4 s is short of the 0.5 s delay and 0.4 + 0.2 = 0.6 s is past it. The exact count of 1
    // also rules out a second call.
    Engine().RunSeconds(0.4);
    EXPECT_EQ(calls, 0);
    Engine().RunSeconds(0.2);
    EXPECT_EQ(calls, 1);
}

TEST_F(InitScriptWallet, ShowRateActivatesThePromptFromItsTemplate) {
    // Registered before Wallet(), because the prompt is built from this template while the wallet
    // is created. ShowRate later only switches it on.
    Engine().RegisterTemplate("Templates/Rate", [](engine::GameObject&) {});
    InitScript& wallet = Wallet();
    ASSERT_TRUE(wallet.rate);
    EXPECT_FALSE(wallet.rate->activeSelf());
    EXPECT_EQ(wallet.rate->transform().parent(), &MenuReference::THIS->transform());
    const auto* area = wallet.rate->GetComponent<engine::UiRect>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->anchorMin.x, 0.0f);
    EXPECT_EQ(area->anchorMax.y, 1.0f);
    EXPECT_EQ(area->size.x, 10.0f);
    wallet.ShowRate();
    EXPECT_TRUE(wallet.rate->activeSelf());
}

using InitScriptPurchase = WalletFixture;

// Records what the game-layer services were asked to do.
struct ServiceCalls {
    int noAds = 0;
    std::vector<std::string> nulls, successes;
    // The lambdas hold a pointer to this object in static storage, so it must outlive any purchase
    // confirmed through them and must not move after this call.
    void Plug() {
        InitScript::services.NoAds = [this] { ++noAds; };
        InitScript::services.IapPaySuccessProductNull = [this](const std::string& id) {
            nulls.push_back(id);
        };
        InitScript::services.IapPaySuccessProductSuccess = [this](const std::string& id) {
            successes.push_back(id);
        };
    }
};

TEST_F(InitScriptPurchase, RemoveAdsPackStillWritesEveryBoostKey) {
    InitScript& wallet = Wallet();
    ServiceCalls calls;
    calls.Plug();
    // Only removeAds is set, so the boost counts keep their defaults and are still written as
    // zeros.
    InitScript::waitedPurchaseGems = TavShopGiftDTO{.removeAds = true};
    wallet.PurchaseSucceded("no_ads");
    EXPECT_EQ(calls.noAds, 1);
    for (const char* key :
         {"MulticolorCandy", "Stripes", "Marmalade", "ExtraMoves", "FreeMove", "ExplodeArea", "Bomb"}) {
        EXPECT_TRUE(Prefs().HasKey(key)) << key;
        // The default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(Prefs().GetInt(key, -1), 0) << key;
    }
    EXPECT_EQ(InitScript::Gems, 20);
    // The pack is used once: a further confirmation finds nothing pending and grants nothing.
    EXPECT_FALSE(InitScript::waitedPurchaseGems.has_value());
    EXPECT_EQ(calls.successes, std::vector<std::string>{"no_ads"});
    EXPECT_FALSE(Prefs().HasUnsavedChanges());
}

TEST_F(InitScriptPurchase, PackCreditsGemsBoostsAndCappedLives) {
    InitScript& wallet = Wallet();
    Prefs().SetInt("Bomb", 1);
    InitScript::lifes(2);
    // Amounts are added to what is there: 20 + 300 = 320 gems and 1 + 3 = 4 bombs. Lives are
    // capped, so 2 + 10 gives 5.
    InitScript::waitedPurchaseGems = TavShopGiftDTO{
        .gems = 300, .MulticolorCandyCount = 2, .StripesCount = 1, .BombCount = 3, .addLife = 10};
    wallet.PurchaseSucceded("pack_big");
    EXPECT_EQ(InitScript::Gems, 320);
    EXPECT_EQ(Prefs().GetInt("MulticolorCandy"), 2);
    EXPECT_EQ(Prefs().GetInt("Stripes"), 1);
    EXPECT_EQ(Prefs().GetInt("Bomb"), 4);
    EXPECT_EQ(InitScript::lifes(), 5);
}

TEST_F(InitScriptPurchase, ConfirmationWithoutPendingPackGrantsNothing) {
    for (bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "editor" : "device");
        // Rebuilds the fixture by hand, so the second round does not inherit the store or counters
        // of the first.
        TearDown();
        SetUp();
        Engine().app().SetEditor(editor);
        InitScript& wallet = Wallet();
        ServiceCalls calls;
        calls.Plug();
        engine::LogCapture log;
        wallet.PurchaseSucceded("pack_small");
        EXPECT_TRUE(log.Contains("返利奖励为空："));
        EXPECT_EQ(InitScript::Gems, 20);
        EXPECT_FALSE(Prefs().HasKey("Bomb"));
        // The product id is reported only on a device. In the editor the report is skipped, though
        // the log line appears in both.
        EXPECT_EQ(calls.nulls, editor ? std::vector<std::string>{} : std::vector<std::string>{"pack_small"});
        EXPECT_TRUE(calls.successes.empty());
    }
}

TEST_F(InitScriptPurchase, EditorSkipsTheSuccessReport) {
    Engine().app().SetEditor(true);
    InitScript& wallet = Wallet();
    ServiceCalls calls;
    calls.Plug();
    InitScript::waitedPurchaseGems = TavShopGiftDTO{.gems = 5};
    wallet.PurchaseSucceded("pack_small");
    // The pack is credited in the editor too, 20 + 5 = 25; only the report to the service is left
    // out.
    EXPECT_EQ(InitScript::Gems, 25);
    EXPECT_TRUE(calls.successes.empty());
}

}  // namespace
}  // namespace wallet_test
