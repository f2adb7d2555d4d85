/*
 * Checks coin flights in the full game scene: once called directly, and once through the
 * level-complete popup. Coins hang under the popup while they fly, and the caller is told 0 at the
 * first arrival and 1 at the end. The popup uses that end to show the new balance.
 */
#include <gtest/gtest.h>

#include "engine/render/ui/UiCanvas.h"
#include "engine/render/ui/UiText.h"
#include "support/RewardGame.h"
#include "tavorin/rewards/CoinAnimManager.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/system/MenuReference.h"

namespace {

using rewards_test::RewardGame;

class CoinAnimManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Won(2, 3);
        game.Open();
        popup = Zestora::Scripts::System::MenuReference::THIS->MenuComplete.get();
        ASSERT_NE(popup, nullptr);
    }
    RewardGame game;
    engine::GameObject* popup = nullptr;
};

TEST_F(CoinAnimManagerTest, TheGameSceneFliesCoinsFromTheRewardIconToTheBalance) {
    ASSERT_NE(CoinAnimManager::THIS, nullptr);
    // The manager is also reachable through the ICoinEffect interface, so a caller can start a
    // flight without knowing this class.
    EXPECT_EQ(Zestora::Scripts::Core::ICoinEffect::instance, CoinAnimManager::THIS);
    popup->SetActive(true);
    // The child count must rise during the flight and come back to this number, which shows that
    // no coin is left behind in the popup.
    const std::size_t before = popup->transform().children().size();
    std::vector<int> told;
    CoinAnimManager::THIS->PlayByCondition(
        *popup->Find("Image/CoinIcon"), *popup->Find("Image/CoinAnimEnd"),
        [&told](int n) { told.push_back(n); }, *popup, 8);
    game.engine().RunSeconds(0.3);
    EXPECT_GT(popup->transform().children().size(), before);
    game.engine().RunSeconds(3);
    EXPECT_EQ(told, (std::vector<int>{0, 1}));
    EXPECT_EQ(popup->transform().children().size(), before);
}

TEST_F(CoinAnimManagerTest, TheLevelCompletePopupShowsTheNewBalanceOnceTheLastCoinHasLanded) {
    auto* lm = Zestora::Scripts::Core::LevelManager::THIS;
    lm->showCoinAnim = true;
    Zestora::Scripts::Core::InitScript::Gems = 77;
    lm->WinDoSomething();
    auto* balance = popup->Find("Gems/Image/Gems")->GetComponent<engine::UiText>();
    EXPECT_EQ(balance->text, "77");
    // The popup already shows 77, so the text is overwritten by hand. It is still 20 after half a
    // second, with coins in the air, and its return to 77 proves that the landing wrote it.
    balance->text = "20";
    game.engine().RunSeconds(0.5);
    EXPECT_EQ(balance->text, "20");
    game.engine().RunSeconds(3);
    EXPECT_EQ(balance->text, "77");
}

}  // namespace
