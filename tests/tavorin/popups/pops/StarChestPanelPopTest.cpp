/*
 * Opens the star chest popup from its icon with a chosen star total and number of opened chests,
 * then reads its four rows. Row 0 stands for the next chest to open and the rows after it for the
 * following ones, so each row's chest index is the opened count plus its position. Opening a chest
 * pays at once, and the rows move on only when the reward bubbles have played.
 */
#include <gtest/gtest.h>

#include "support/RewardGame.h"
#include "tavorin/levelandstarreward/StarChestManager.h"
#include "tavorin/popups/pops/StarChestPanelPop.h"
#include "tavorin/popups/pops/StarChestRewardSingle.h"
#include "tavorin/rewards/RewardBubbles.h"

namespace {

using rewards_test::RewardGame;
using Tavorin::Scripts::LevelAndStarReward::StarChestManager;
using Tavorin::Scripts::Popups::StarChestPanelPop;
using Tavorin::Scripts::Popups::pops::StarChestRewardSingle;

// Chest i has the threshold 10 (i + 1) and pays i + 1 of the i-th boost of the list.
nlohmann::json FiveChests() {
    const char* boosts[] = {"Bomb", "Stripes", "Marmalade", "FreeMove", "ExplodeArea"};
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < 5; ++i)
        list.push_back({{"star", 10 * (i + 1)},
                        {"rewards", {{{"type", boosts[i]}, {"count", i + 1}}}},
                        {"lifeCount", 1}});
    return {{"starChestList", list}};
}

class StarChestPanelPopTest : public ::testing::Test {
protected:
    // The chest list and both stored numbers go in before game.Open, so the game starts from them.
    // The popup needs a few frames to appear after the click; it is then reached from its
    // ChestPicture, two parents up.
    StarChestPanelPop& Open(int stars, int opened) {
        game.Preload("ConfigAssets/StarChestConfig", FiveChests());
        game.Won(3, 1);
        game.prefs().SetInt(StarChestManager::TOTAL_STAR, stars);
        game.prefs().SetInt(StarChestManager::LAST_GET_STAR_CHEST, opened);
        game.Open();
        StarChestManager::THIS->starChestIconBtnOnClick();
        game.engine().RunFrames(3);
        return *game.engine()
                    .activeScene()
                    .Find("ChestPicture")
                    ->transform()
                    .parent()
                    ->parent()
                    ->gameObject()
                    .GetComponent<StarChestPanelPop>();
    }
    StarChestRewardSingle& Row(StarChestPanelPop& pop, std::size_t i) {
        return *pop.rewardUIList.at(i).get();
    }
    [[nodiscard]] static bool Pressable(StarChestRewardSingle& row) { return row.GetBtn.get()->interactable; }

    RewardGame game;
};

TEST_F(StarChestPanelPopTest, RowsShowTheChestsFromTheOneBeingFilledAndHideThoseBeyondTheLast) {
    StarChestPanelPop& pop = Open(25, 2);
    ASSERT_EQ(pop.rewardUIList.size(), 4u);
    // With two chests opened, row i shows chest i + 2. Row 0 is chest 2: threshold 10 * 3 = 30,
    // paying 3 Marmalade, hence X3 and X30.
    const struct {
        const char* sprite;
        const char* count;
        const char* star;
    } expected[] = {{"Icons/Marmalade", "X3", "X30"},
                    {"Icons/FreeMove", "X4", "X40"},
                    {"Icons/ExplodeArea", "X5", "X50"}};
    for (std::size_t i = 0; i < 3; ++i) {
        StarChestRewardSingle& row = Row(pop, i);
        EXPECT_TRUE(row.myself.get()->activeSelf()) << i;
        EXPECT_EQ(row.myCurrentIndex, static_cast<int>(i) + 2);
        EXPECT_EQ(row.rewardSprite.get()->sprite(), expected[i].sprite);
        EXPECT_EQ(row.rewardSpriteCountText.get()->text, expected[i].count);
        EXPECT_EQ(row.starCountText.get()->text, expected[i].star);
        // No row can be pressed, since 25 stars are short of 30, the lowest threshold shown.
        EXPECT_FALSE(Pressable(row)) << i;
    }
    // The fourth row would be chest 2 + 3 = 5, but the last of the five has index 4, so the row is
    // hidden.
    EXPECT_FALSE(Row(pop, 3).myself.get()->activeSelf());
    EXPECT_EQ(pop.CurentStarText.get()->text, "25 / 30");
}

TEST_F(StarChestPanelPopTest, OnlyRowZeroOpensAFullChestAndTheRowsMoveOnAfterTheBubbles) {
    // One chest opened makes row 0 chest 1, whose threshold of 20 is met by 25 stars; rows 1 to 3
    // need 30, 40 and 50.
    StarChestPanelPop& pop = Open(25, 1);
    EXPECT_TRUE(Pressable(Row(pop, 0)));
    for (std::size_t i = 1; i < 4; ++i) EXPECT_FALSE(Pressable(Row(pop, i))) << i;
    Row(pop, 0).GetBtnOnClick();
    // The boosts are in the prefs as soon as the button is pressed, so leaving during the bubbles
    // loses nothing.
    EXPECT_EQ(game.prefs().GetInt("Stripes", 0), 2);
    // While the bubbles play, row 0 still shows the opened chest but can't be pressed, which keeps
    // it from being paid twice. The chest holds one boost and one life, and the rows have moved on
    // after two bubble times.
    game.engine().RunSeconds(RewardBubbles::animTime);
    EXPECT_FALSE(Pressable(Row(pop, 0)));
    EXPECT_EQ(Row(pop, 0).myCurrentIndex, 1);
    game.engine().RunSeconds(RewardBubbles::animTime + 0.1);
    EXPECT_EQ(Row(pop, 0).myCurrentIndex, 2);
    EXPECT_EQ(Row(pop, 0).starCountText.get()->text, "X30");
    EXPECT_FALSE(Pressable(Row(pop, 0)));
    EXPECT_EQ(pop.CurentStarText.get()->text, "25 / 30");
}

TEST_F(StarChestPanelPopTest, AllChestsOpenedLeavesNoRowsAndSaysSo) {
    StarChestPanelPop& pop = Open(60, 5);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(Row(pop, i).myself.get()->activeSelf()) << i;
    EXPECT_TRUE(pop.allOpenedNote.get()->activeSelf());
    // With no next threshold to compare with, the text gives the total alone instead of the "25 /
    // 30" form.
    EXPECT_EQ(pop.CurentStarText.get()->text, "60 stars");
}

}  // namespace
