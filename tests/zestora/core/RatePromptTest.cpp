/*
 * Checks that confirming the rate prompt opens the store page and records the choice, while
 * closing it just hides the prompt.
 */
#include <gtest/gtest.h>

#include "zestora/core/PrefKeys.h"
#include "zestora/core/RatePrompt.h"
#include "zestora/core/WalletFixture.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace wallet_test {
namespace {

using Zestora::Scripts::Core::RatePrompt;

using RatePromptTest = WalletFixture;

TEST_F(RatePromptTest, ConfirmOpensTheStorePageRemembersAndCloses) {
    InitScriptSettings settings;
    settings.RateURL = "https://store.example.com/tavorin";
    // The wallet must exist first, because the prompt takes its address from these settings.
    Wallet(settings);
    auto& prompt = Engine().activeScene().CreateObject("Rate");
    auto& rate = prompt.AddComponent<RatePrompt>();
    rate.OnConfirm();
    EXPECT_EQ(Engine().app().lastOpenedUri(), "https://store.example.com/tavorin");
    EXPECT_EQ(Prefs().GetInt(PrefKeys::Rated), 1);
    // The flag must already be saved, not merely set in memory.
    EXPECT_FALSE(Prefs().HasUnsavedChanges());
    EXPECT_FALSE(prompt.activeSelf());
}

TEST_F(RatePromptTest, CloseOnlyHidesThePrompt) {
    Wallet();
    auto& prompt = Engine().activeScene().CreateObject("Rate");
    prompt.AddComponent<RatePrompt>().OnClose();
    EXPECT_FALSE(prompt.activeSelf());
    // The key stays absent, so closing the prompt does not count as having rated.
    EXPECT_FALSE(Prefs().HasKey(PrefKeys::Rated));
}

}  // namespace
}  // namespace wallet_test
