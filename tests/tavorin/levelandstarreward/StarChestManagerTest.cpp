/*
 * Checks the star chests: which chest is being filled, when it may be opened, and what happens at
 * once or after the reward bubbles. The stored index names the chest being filled, counted from 0,
 * so an index equal to the number of chests means that all are open. Open puts the configuration
 * and the stored values in place before the game starts, because the manager reads them then. The
 * tests then ask for a reward by index and compare the preferences, the bar and the badge.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "support/FreshStatics.h"
#include "support/RewardGame.h"
#include "tavorin/levelandstarreward/StarChestManager.h"
#include "tavorin/rewards/RewardBubbles.h"
#include "zestora/map/LevelsMap.h"

namespace {

using rewards_test::RewardGame;
using Tavorin::Scripts::LevelAndStarReward::StarChestManager;

// Each chest pays one bomb and no lives, so the number of bombs equals the number of chests paid.
nlohmann::json Chests(std::initializer_list<int> thresholds) {
    nlohmann::json list = nlohmann::json::array();
    for (int star : thresholds)
        list.push_back({{"star", star}, {"rewards", {{{"type", "Bomb"}, {"count", 1}}}}, {"lifeCount", 0}});
    return {{"starChestList", list}};
}

class StarChestManagerTest : public ::testing::Test {
protected:
    // A player with `stars` stars in all (levels of two stars, the last one of one when odd).
    StarChestManager& Open(int stars, nlohmann::json config = Chests({10, 25, 45}), int storedIndex = -2) {
        game.Preload(StarChestManager::kPanelPath, {{"title", "Star Chests"}});
        game.Preload("ConfigAssets/StarChestConfig", std::move(config));
        game.Won(3, 1);
        game.prefs().SetInt(StarChestManager::TOTAL_STAR, stars);
        // -2 stands for storing nothing; -1 cannot serve for that, as it is itself a stored value
        // under test.
        if (storedIndex != -2) game.prefs().SetInt(StarChestManager::LAST_GET_STAR_CHEST, storedIndex);
        game.Open();
        return *StarChestManager::THIS;
    }
    [[nodiscard]] bool Badge(const StarChestManager& m) const { return m.red.get()->activeSelf(); }
    [[nodiscard]] std::string Bar(const StarChestManager& m) const {
        return m.nowStarText.get()->text + "/" + m.targetStarText.get()->text;
    }
    // One animation time for each bubble, plus a tenth of a second to be past the end.
    void WaitBubbles(int count) { game.engine().RunSeconds(count * RewardBubbles::animTime + 0.1); }
    int Bombs() { return game.prefs().GetInt("Bomb", 0); }

    RewardGame game;
};

TEST_F(StarChestManagerTest, AFullChestOpensRecordsAtOnceAndTheBarMovesOnAfterTheBubbles) {
    StarChestManager& m = Open(12);
    EXPECT_EQ(Bar(m), "12/10");
    EXPECT_TRUE(Badge(m));
    EXPECT_EQ(m.redText.get()->text, "1");
    int closed = 0;
    m.rewardByConfigIndex(0, [&closed] { ++closed; });
    EXPECT_EQ(Bombs(), 1);
    // The index has moved on to the second chest while the bubbles are still flying.
    EXPECT_EQ(game.prefs().GetInt(StarChestManager::LAST_GET_STAR_CHEST, -1), 1);
    EXPECT_EQ(game.prefs().GetInt(StarChestManager::EXPEND_STAR, 0), 10);
    // Already saved here, so ending the game during the bubbles neither loses the reward nor
    // allows it twice.
    EXPECT_FALSE(game.prefs().HasUnsavedChanges());
    EXPECT_EQ(Bar(m), "12/10");
    WaitBubbles(1);
    EXPECT_EQ(closed, 1);
    // The 10 stars noted as spent are not taken off the bar: the thresholds are compared with the
    // total of 12.
    EXPECT_EQ(Bar(m), "12/25");
    EXPECT_FALSE(Badge(m));
    // 12 of 25 stars fill the bar to 0.48.
    EXPECT_NEAR(m.IconSlider.get()->value(), 12.f / 25.f, 1e-4f);
}

TEST_F(StarChestManagerTest, EnoughStarsForTheNextChestShowTheBadgeAgainAtOnce) {
    // 50 stars reach both thresholds, so the second chest is full as soon as the first is opened.
    StarChestManager& m = Open(50, Chests({10, 25}));
    m.rewardByConfigIndex(0, nullptr);
    WaitBubbles(1);
    EXPECT_EQ(Bar(m), "50/25");
    EXPECT_TRUE(Badge(m));
}

TEST_F(StarChestManagerTest, AnAbsentOrMinusOneIndexIsTheFirstChest) {
    // The absent case comes first, before the other pass stores a value under the key.
    for (int stored : {-2, -1}) {
        testsupport::FreshStatics::Reset();
        StarChestManager& m = Open(3, Chests({10, 25}), stored);
        EXPECT_EQ(m.getCurrentTargetStarIndex(), 0) << stored;
        EXPECT_EQ(m.currentStarTarget, 10) << stored;
    }
}

TEST_F(StarChestManagerTest, RefusesAChestThatIsNotFullOrNotTheOneBeingFilled) {
    // In turn: one star short of 10; enough stars for chest 1 while chest 0 is still the one being
    // filled; an index past the last chest, 2; and an index below the first.
    const struct { int stars, index; } cases[] = {{9, 0}, {30, 1}, {30, 3}, {30, -1}};
    StarChestManager& m = Open(9);
    for (const auto& c : cases) {
        game.prefs().SetInt(StarChestManager::TOTAL_STAR, c.stars);
        // Makes the manager take over the star count just written to the preferences.
        m.InitStarChest();
        // Begun after the initializing, so that the single line counted below belongs to the
        // refused call.
        engine::LogCapture log;
        m.rewardByConfigIndex(c.index, nullptr);
        EXPECT_EQ(log.Lines().size(), 1u) << c.stars << " " << c.index;
        EXPECT_TRUE(log.Contains("方法starChest奖励，配置下标：" + std::to_string(c.index)));
    }
    EXPECT_EQ(Bombs(), 0);
    EXPECT_FALSE(game.prefs().HasKey(StarChestManager::LAST_GET_STAR_CHEST));
}

TEST_F(StarChestManagerTest, PressingAgainDuringTheBubblesPaysNothingMore) {
    StarChestManager& m = Open(12);
    m.rewardByConfigIndex(0, nullptr);
    m.rewardByConfigIndex(0, nullptr);
    // The first chest is already recorded as opened, so asking for it again is refused; this one
    // needs 25 stars and there are 12.
    m.rewardByConfigIndex(1, nullptr);
    WaitBubbles(1);
    EXPECT_EQ(Bombs(), 1);
    EXPECT_EQ(game.prefs().GetInt(StarChestManager::LAST_GET_STAR_CHEST, -1), 1);
}

TEST_F(StarChestManagerTest, AChestWithoutBoostsIsRefusedWithItsLogLine) {
    // The chest is full and would give two lives, but with an empty reward list it stays closed
    // and the index does not move.
    StarChestManager& m = Open(
        12, {{"starChestList", {{{"star", 5}, {"rewards", nlohmann::json::array()}, {"lifeCount", 2}}}}});
    engine::LogCapture log;
    m.rewardByConfigIndex(0, nullptr);
    EXPECT_TRUE(log.Contains("rewardByConfigIndex list is null config index:0"));
    EXPECT_EQ(m.getCurrentTargetStarIndex(), 0);
}

TEST_F(StarChestManagerTest, AfterTheLastChestTheBarStaysFullWithTheOpenChestAndNoBadge) {
    // Three chests and index 3: none is left to fill, so the target reads MAX and the slider is
    // held at 1.
    StarChestManager& m = Open(50, Chests({10, 25, 45}), 3);
    EXPECT_TRUE(m.allChestsOpened());
    EXPECT_FALSE(m.isCanGetReward());
    EXPECT_FALSE(Badge(m));
    EXPECT_EQ(Bar(m), "50/MAX");
    EXPECT_FLOAT_EQ(m.IconSlider.get()->value(), 1.f);
    EXPECT_TRUE(m.allOpenedLook.get()->activeSelf());
    EXPECT_FALSE(m.closedLook.get()->activeSelf());
    // Index 2 is a chest already opened and index 3 has no chest; neither may pay.
    m.rewardByConfigIndex(2, nullptr);
    m.rewardByConfigIndex(3, nullptr);
    EXPECT_EQ(Bombs(), 0);
}

TEST_F(StarChestManagerTest, TheBadgeIsRefreshedWhenTheMarkerReachesALevel) {
    StarChestManager& m = Open(5);
    EXPECT_FALSE(Badge(m));
    // Written straight to the field, which refreshes nothing, so the badge can change only through
    // the event below.
    m.currentNowStar = 11;
    Zestora::Scripts::MapScripts::LevelsMap::OnLevelReached.Raise();
    EXPECT_TRUE(Badge(m));
}

TEST_F(StarChestManagerTest, TheChestButtonOpensTheWindowFilledIn) {
    StarChestManager& m = Open(12);
    m.starChestIconBtnOnClick();
    // The window needs a few frames to open before its texts can be found.
    game.engine().RunFrames(3);
    EXPECT_NE(game.engine().activeScene().Find("CurentStarText"), nullptr);
    EXPECT_EQ(game.engine().activeScene().Find("CurentStarText")->GetComponent<engine::UiText>()->text,
              "12 / 10");
}

}  // namespace
