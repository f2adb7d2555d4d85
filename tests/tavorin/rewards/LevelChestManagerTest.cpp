/*
 * Enters the map with a chosen number of won levels and checks which level chest is paid, what is
 * stored and when the map entry goes on. The chest for a level falls due once that level is open,
 * that is, once the level before it is won. The entry's follow-up action has to run on every path:
 * after the reward window is closed, or straight away when nothing is paid.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "support/RewardGame.h"
#include "tavorin/rewards/LevelChestManager.h"
#include "tavorin/rewards/RewardIconPicture.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/gui/RewardIcon.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

using rewards_test::RewardGame;

// The chest at level 5 pays one Bomb and 2 lives; the one at level 10 pays two Stripes and no
// lives.
nlohmann::json ChestsAtFiveAndTen() {
    return {{"levelChestList",
             {{{"level", 5}, {"rewards", {{{"type", "Bomb"}, {"count", 1}}}}, {"lifeCount", 2}},
              {{"level", 10}, {"rewards", {{{"type", "Stripes"}, {"count", 2}}}}, {"lifeCount", 0}}}}};
}

class LevelChestManagerTest : public ::testing::Test {
protected:
    // A player who has won levels 1..won; the map entry runs on the first frame.
    LevelChestManager& Open(int won, int lives = 5) {
        // All of this must be in place before game.Open, because the first frame already looks for
        // a due chest.
        game.Preload(LevelChestConfig::kPath, ChestsAtFiveAndTen());
        game.Won(won, 2);
        game.prefs().SetInt(PrefKeys::Lifes, lives);
        game.Open();
        return *LevelChestManager::_instance;
    }
    Zestora::Scripts::GUI::RewardIcon& Window(LevelChestManager& m) {
        return *m.rewardWindow.get()->GetComponent<Zestora::Scripts::GUI::RewardIcon>();
    }

    RewardGame game;
    engine::LogCapture log;
};

TEST_F(LevelChestManagerTest, NoChestIsDueBelowItsLevel) {
    LevelChestManager& m = Open(3);
    // The next chest is at level 5, but with three levels won only level 4 is open, so it is not
    // due yet.
    EXPECT_EQ(m.getLevelChestNum(), 5);
    EXPECT_FALSE(m.isCanGetReward());
    EXPECT_TRUE(log.Contains("没有箱子奖励"));
    EXPECT_EQ(game.prefs().GetInt("Bomb", 0), 0);
}

TEST_F(LevelChestManagerTest, EnteringTheMapPaysTheDueChestShowsItsFirstRewardAndGoesOnWhenClosed) {
    // Four levels won open level 5, so its chest is due on entry.
    LevelChestManager& m = Open(4, 4);
    EXPECT_TRUE(log.Contains("有箱子奖励"));
    EXPECT_EQ(game.prefs().GetInt("Bomb", 0), 1);
    // 4 lives plus the chest's 2 would be 6, but the count stops at 5.
    EXPECT_EQ(Zestora::Scripts::Core::InitScript::lifes(), 5);
    // Both the last chest level and the mark for this one are stored and saved before the window
    // appears, so a game ended at that moment does not pay the chest again.
    EXPECT_EQ(game.prefs().GetInt("LastGetLevelChest", 0), 5);
    EXPECT_EQ(game.prefs().GetInt("LEVEL_CHEST_VAULT_KEY5", 0), 1);
    EXPECT_FALSE(game.prefs().HasUnsavedChanges());
    EXPECT_FALSE(m.rewardWindow.get()->activeSelf());
    game.engine().RunSeconds(LevelChestManager::kWindowDelay + 0.05);
    ASSERT_TRUE(m.rewardWindow.get()->activeSelf());
    EXPECT_EQ(Window(m).icon.get()->GetComponent<RewardIconPicture>()->sprite(), "Icons/Bomb");
    EXPECT_EQ(Window(m).rewardName.get()->text, "Bomb");
    // The follow-up action waits for the OK button; showing the window does not start it.
    EXPECT_FALSE(log.Contains("老子执行了？"));
    Window(m).okBtn.get()->OnClick();
    EXPECT_FALSE(m.rewardWindow.get()->activeSelf());
    EXPECT_TRUE(log.Contains("老子执行了？"));
    EXPECT_FALSE(m.isCanGetReward());
}

TEST_F(LevelChestManagerTest, AfterTheLastChestNothingIsEverDue) {
    LevelChestManager& m = Open(20);
    game.prefs().SetInt("LastGetLevelChest", 10);
    // 0 means that no chest is left after the one last taken.
    EXPECT_EQ(m.getLevelChestNum(), 0);
    EXPECT_FALSE(m.isCanGetReward());
}

// Every path that pays nothing still lets the map entry go on, with its log line.
TEST_F(LevelChestManagerTest, EveryStopPathStillRunsTheAction) {
    // The argument is the level before the chest's, and 1 is added to it: -1 gives level 0, an
    // error; 6 gives 7, which has no chest; 9 gives 10, marked above as already paid.
    LevelChestManager& m = Open(3);
    game.prefs().SetInt("LEVEL_CHEST_VAULT_KEY10", 1);
    const struct {
        int level;
        const char* line;
    } cases[] = {{-1, "rewardByLevelId Error,level = 0"},
                 {6, "rewardByLevelId LevelChestSingle is null level:7"},
                 {9, "关卡奖励: 10 历史发放过了"}};
    for (const auto& c : cases) {
        // Cleared for each case, so the line found must come from this call.
        log.Clear();
        int ran = 0;
        m.rewardByLevelId(c.level, [&ran] { ++ran; });
        EXPECT_EQ(ran, 1) << c.level;
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
    }
    EXPECT_EQ(game.prefs().GetInt("Stripes", 0), 0);
}

TEST_F(LevelChestManagerTest, ADueChestBelowTheHighestOpenLevelDoesNotStopTheMapEntry) {
    // Eleven wins open level 12. The chest at level 5 has not been taken, but the lookup asks for
    // level 12, finds none and lets the entry go on.
    Open(11);
    EXPECT_TRUE(log.Contains("rewardByLevelId LevelChestSingle is null level:12"));
    EXPECT_TRUE(log.Contains("老子执行了？"));
}

TEST_F(LevelChestManagerTest, LockedLevelsWithAChestShowTheBoxAndOpenOnesDoNot) {
    // Six wins leave level 10 locked and level 5 long open.
    Open(6);
    auto* map = game.engine().activeScene().Find("Level_10");
    auto* open = game.engine().activeScene().Find("Level_5");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->Find("Box")->activeSelf());
    EXPECT_FALSE(open->Find("Box")->activeSelf());
}

}  // namespace
