/*
 * Checks how rewards are paid into the wallet and which icons stand for them. The payout tests set
 * a starting number of lives, grant boosts and lives, and compare both the stored counts and the
 * returned display list. The icon tests read the sprite config through its cached loader and empty
 * that cache to see it load again. The last test runs a whole game and follows the persistent
 * instance through a scene reload.
 */
#include <gtest/gtest.h>

#include "support/FreshStatics.h"
#include "support/RewardGame.h"
#include "tavorin/rewards/BoostTypeSpriteConfig.h"
#include "tavorin/rewards/RewardWorld.h"
#include "tavorin/rewards/TavorinRewardUtils.h"
#include "zestora/core/PrefKeys.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

using rewards_test::RewardWorld;
using Zestora::Scripts::Level::BoostType;

class TavorinRewardUtilsTest : public RewardWorld {};

TEST_F(TavorinRewardUtilsTest, CreditsBoostsThenCappedLivesAndListsThemInThatOrder) {
    WalletWithLives(4);
    // Four lives plus three would be 7, which the cap of 5 cuts to 5.
    const auto shown = TavorinRewardUtils::GrantRewards({{BoostType::Bomb, 2}, {BoostType::Stripes, 1}}, 3);
    EXPECT_EQ(Boost("Bomb"), 2);
    EXPECT_EQ(Boost("Stripes"), 1);
    EXPECT_EQ(wallet_test::InitScript::lifes(), 5);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::Lifes, 0), 5);
    // The grant has already saved the prefs when it returns, so a crash right after it loses
    // nothing.
    EXPECT_FALSE(Prefs().HasUnsavedChanges());
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].rewardSprite, "Icons/Bomb");
    EXPECT_EQ(shown[0].count, 2);
    EXPECT_EQ(shown[0].rewardName, "Bomb");
    EXPECT_EQ(shown[1].rewardSprite, "Icons/Stripes");
    EXPECT_EQ(shown[1].count, 1);
    EXPECT_EQ(shown[1].rewardName, "Stripes");
    EXPECT_EQ(shown[2].rewardSprite, "Icons/Life");
    // The list shows the 3 lives granted, although just one fitted under the cap.
    EXPECT_EQ(shown[2].count, 3);
    EXPECT_FALSE(shown[2].rewardName.has_value());
}

TEST_F(TavorinRewardUtilsTest, NothingToPayGrantsNothing) {
    WalletWithLives(2);
    EXPECT_TRUE(TavorinRewardUtils::GrantRewards({}, 0).empty());
    EXPECT_EQ(wallet_test::InitScript::lifes(), 2);
}

TEST_F(TavorinRewardUtilsTest, WithoutAWalletNothingIsGranted) {
    // No wallet is set up in this test, so the boost and the life are both dropped and the list is
    // empty.
    EXPECT_TRUE(TavorinRewardUtils::GrantRewards({{BoostType::Bomb, 1}}, 1).empty());
}

class BoostTypeSpriteConfigTest : public RewardWorld {};

TEST_F(BoostTypeSpriteConfigTest, EveryBoostHasItsIconAndNoneOrUnknownGiveTheStripes) {
    const BoostTypeSpriteConfig* config = BoostTypeSpriteConfig::LoadFromResource(Engine().assets());
    ASSERT_NE(config, nullptr);
    // Types are plain ints so that values such as 42 and -1 can be cast to the enum and reach the
    // Stripes fallback.
    const struct {
        int type;
        const char* sprite;
    } cases[] = {{0, "Icons/ExtraMoves"}, {1, "Icons/Package"},     {2, "Icons/Stripes"},
                 {3, "Icons/ExtraTime"},  {4, "Icons/Bomb"},        {5, "Icons/MulticolorCandy"},
                 {6, "Icons/FreeMove"},   {7, "Icons/ExplodeArea"}, {8, "Icons/Marmalade"},
                 {9, "Icons/Stripes"},    {42, "Icons/Stripes"},    {-1, "Icons/Stripes"}};
    for (const auto& c : cases)
        EXPECT_EQ(config->getByEnum(static_cast<BoostType>(c.type)), c.sprite) << c.type;
    EXPECT_EQ(config->getLifeSprite(), "Icons/Life");
}

TEST_F(BoostTypeSpriteConfigTest, IsLoadedOnceAndAgainAfterTheCacheIsEmptied) {
    const BoostTypeSpriteConfig* first = BoostTypeSpriteConfig::LoadFromResource(Engine().assets());
    // Equal pointers show that the second call returned the cached object.
    EXPECT_EQ(BoostTypeSpriteConfig::LoadFromResource(Engine().assets()), first);
    testsupport::FreshStatics::Reset();
    // Different content under the same path: reading Icons/Other proves a new load, as the old
    // cache would give Icons/Stripes.
    Engine().assets().Preload(BoostTypeSpriteConfig::kPath, {{"StripesSprite", "Icons/Other"}});
    EXPECT_EQ(BoostTypeSpriteConfig::LoadFromResource(Engine().assets())->getByEnum(BoostType::None),
              "Icons/Other");
}

}  // namespace

namespace {

TEST(TavorinRewardUtilsInGame, OneLivesOnAcrossReloadsOfTheGameScene) {
    rewards_test::RewardGame game;
    game.Won(2, 1);
    game.Open();
    TavorinRewardUtils* first = TavorinRewardUtils::THIS;
    ASSERT_NE(first, nullptr);
    game.engine().LoadScene("game");
    game.engine().RunFrames(2);
    EXPECT_EQ(TavorinRewardUtils::THIS, first);
    std::size_t count = 0;
    // The same pointer alone would not rule out a second copy, so the persistent roots are counted
    // too.
    for (engine::GameObject* root : game.engine().persistentScene().RootObjects())
        if (root->GetComponent<TavorinRewardUtils>()) ++count;
    EXPECT_EQ(count, 1u);
}

}  // namespace
