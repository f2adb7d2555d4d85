/*
 * Plays the reward panel through engine time and button presses and counts what it pays.
 * ShowReward hands the panel a callback that raises paid, so paid tells whether and when a reward
 * was given. A test opens the world first, then shows a reward, then runs about three seconds,
 * because the take button is offered only after the wait, the move and the growth.
 */
#include <gtest/gtest.h>

#include "tavorin/menus/SpinWorld.h"
#include "tavorin/menus/generalrewardpanel/GeneralRewardPanelManager.h"

namespace spin_test {
namespace {

class GeneralRewardPanelManagerTest : public SpinWorld {
protected:
    // Shows the wheel's first picture with a counting reward.
    void ShowReward(bool showDubbleAdBtn) {
        Panel().ShowPanel(*Spin().items[3].get(), showDubbleAdBtn, [this] { ++paid; });
    }
    int paid = 0;
};

TEST_F(GeneralRewardPanelManagerTest, TheShowingWaitsMovesAndGrowsBeforeItOffersTheReward) {
    Open();
    ShowReward(true);
    engine::GameObject& parent = *Panel().RewardObjParent.get();
    EXPECT_TRUE(Shown(Panel().GeneralRewardPanel));
    EXPECT_EQ(ShownSprite(), "Icons/Stripes");
    // The panel shows an object of its own, so moving and scaling it leaves the wheel's picture
    // alone.
    EXPECT_NE(Panel().thisRewardObj.get(), Spin().items[3].get());
    EXPECT_FALSE(Shown(Panel().GetRewardBtn));
    // At 0.9 seconds the wait is still on, so the height is exactly 0; 2.2 more make 3.1, by which
    // the move and the growth have ended.
    game.engine().RunSeconds(0.9);
    EXPECT_EQ(parent.transform().localPosition().y, 0.0f);
    game.engine().RunSeconds(2.2);
    EXPECT_NEAR(parent.transform().localPosition().y, GeneralRewardPanelManager::kMoveBy, 0.01f);
    EXPECT_NEAR(parent.transform().localScale().x, 1.5f, 0.01f);
    EXPECT_TRUE(Shown(Panel().GetRewardBtn));
    EXPECT_TRUE(log.Contains("RewardObjParentOnComplete dubbleBtnCanShow:FalseshowDubbleAdBtn:True"));
    Press(Panel().GetRewardBtn);
    EXPECT_EQ(paid, 1);
    // Taking the reward puts the parent back at height 0 at once, while the panel itself is hidden
    // a moment later, checked after 0.3 seconds.
    EXPECT_EQ(parent.transform().localPosition().y, 0.0f);
    EXPECT_FALSE(parent.activeSelf());
    game.engine().RunSeconds(0.3);
    EXPECT_FALSE(Shown(Panel().GeneralRewardPanel));
    EXPECT_EQ(game.engine().Find("CanvasGlobal/PopupBackground"), nullptr);
}

TEST_F(GeneralRewardPanelManagerTest, WithoutTheDoubleOptionALoadedVideoShowsNoDoubleButton) {
    FakeVideo dubble;
    dubble.loaded = true;
    Open(nullptr, &dubble);
    ShowReward(false);
    game.engine().RunSeconds(3.1);
    EXPECT_FALSE(Shown(Panel().DubbleBtn));
    EXPECT_EQ(Panel().InfoText.get()->text, "Goods For You! Have Fun!");
}

// The video's reward raised twice with its loaded and close lists in one frame, and once more after
// the take: the double pays once, the take once more, and nothing after.
TEST_F(GeneralRewardPanelManagerTest, ADoubleIsPaidAtMostOnce) {
    FakeVideo dubble;
    dubble.loaded = true;
    Open(nullptr, &dubble);
    ShowReward(true);
    game.engine().RunSeconds(3.1);
    dubble.adsShowOverEvent.Raise();
    game.engine().RunFrames(1);
    EXPECT_EQ(paid, 0) << "a video the player did not ask for pays nothing";
    Press(Panel().DubbleBtn);
    dubble.WatchToTheEnd();
    dubble.adsShowOverEvent.Raise();
    // The payment is put off to a later frame, so paid is still 0 right after the events and
    // reaches 1 only once frames have run.
    EXPECT_EQ(paid, 0) << "paid in the panel's own next frame";
    EXPECT_TRUE(log.Contains("GeneralRewardPanelManager AdsShowOverEvent:翻倍成功"));
    game.engine().RunFrames(2);
    EXPECT_EQ(paid, 1);
    game.engine().RunSeconds(3.1);
    EXPECT_FALSE(Shown(Panel().DubbleBtn));
    // The double has paid 1; two presses on take and a late video event together add just 1 more,
    // which makes 2.
    Press(Panel().GetRewardBtn);
    Press(Panel().GetRewardBtn);
    dubble.adsShowOverEvent.Raise();
    game.engine().RunFrames(2);
    EXPECT_EQ(paid, 2);
}

TEST_F(GeneralRewardPanelManagerTest, ASecondShowingWaitsForTheFirstToBeTaken) {
    Open();
    ShowReward(true);
    int other = 0;
    // The second call comes while the first reward is still on show: it must not change the
    // picture, and the take that follows must run the first callback and not this one.
    Panel().ShowPanel(*Spin().items[0].get(), true, [&other] { ++other; });
    EXPECT_EQ(ShownSprite(), "Icons/Stripes");
    game.engine().RunSeconds(3.1);
    Press(Panel().GetRewardBtn);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(other, 0);
}

TEST_F(GeneralRewardPanelManagerTest, APanelHiddenFromOutsideEndsItsShowingUnpaid) {
    Open();
    ShowReward(true);
    // Switching the object off goes round the take button, so the panel has to notice it on its
    // next frame; otherwise showing() would stay true and block later rewards.
    Panel().GeneralRewardPanel.get()->SetActive(false);
    game.engine().RunFrames(1);
    EXPECT_FALSE(Panel().showing());
    int other = 0;
    Panel().ShowPanel(*Spin().items[0].get(), true, [&other] { ++other; });
    EXPECT_EQ(ShownSprite(), RewardPicture::kGems);
    game.engine().RunSeconds(3.1);
    Press(Panel().GetRewardBtn);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(other, 1);
}

}  // namespace
}  // namespace spin_test
