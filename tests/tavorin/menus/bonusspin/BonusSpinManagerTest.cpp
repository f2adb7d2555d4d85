/*
 * Follows the bonus wheel from the daily spin number through the turning dial to the reward panel
 * and the payout. The stored time and count of the last spin decide whether the next one is free,
 * needs a video or is refused. A finished spin is counted when its reward is shown, but the reward
 * is paid when the player takes it. Tests open the map first, then either press the buttons or
 * call TurnWheel to fix the result, and let the game clock run until the reward panel is up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tavorin/menus/SpinWorld.h"
#include "tavorin/menus/bonusspin/BonusSpinManager.h"
#include "zestora/core/CrosssceneData.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/system/MenuReference.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace spin_test {
namespace {

using std::chrono::hours;

class BonusSpinManagerTest : public SpinWorld {};

// The spin number over days and counts, and what the opened panel shows for it.
TEST_F(BonusSpinManagerTest, TheSpinNumberFollowsTheDayAndTheCount) {
    // The clock starts at 10:00, so 11 hours back is 23:00 yesterday and the number returns to 1,
    // while 1 hour back is still today and gives the count plus one. A stored time one day ahead
    // counts as another day as well. Number 6 means that the five spins are used up.
    const struct {
        const char* what;
        std::optional<hours> lastSpinFromNow;
        int count;
        int chance;
        const char* counter;
        const char* caption;
        bool pressable;
    } cases[] = {
        {"a first visit", std::nullopt, 1, 1, "Spin Wheel 0/5", "Free!", true},
        {"the last spin yesterday", hours{-11}, 3, 1, "Spin Wheel 0/5", "Free!", true},
        {"after the free spin", hours{-1}, 1, 2, "Spin Wheel 1/5", "Loading", false},
        {"all five spins today", hours{-1}, 5, 6, "Spin Wheel 5/5", "Run out", false},
        {"a clock moved back a day", hours{24}, 3, 1, "Spin Wheel 0/5", "Free!", true},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both keys are removed so that no row inherits the one before; the first visit stores
        // nothing, and its count is not used.
        game.prefs().DeleteKey(BonusSpinManager::kLastTimeKey);
        game.prefs().DeleteKey(BonusSpinManager::kTodayCountKey);
        if (c.lastSpinFromNow) StoreLastSpin(start + *c.lastSpinFromNow, c.count);
        EXPECT_EQ(Spin().checkSpinChance(), c.chance);
        Spin().ShowPanel();
        EXPECT_TRUE(Shown(Spin().BonusSpinPanel));
        EXPECT_EQ(Counter(), c.counter);
        EXPECT_EQ(Caption(), c.caption);
        EXPECT_EQ(Pressable(), c.pressable);
        if (c.chance == 6) {
            EXPECT_EQ(Spin().TextSpinWheelInfo.get()->text, "Today's Chance has run out,Tomorrow the reset");
        }
        Spin().HidePanel();
    }
}

TEST_F(BonusSpinManagerTest, TheMapButtonOpensTheWheelAndTheFreeSpinPaysOnlyWhenTaken) {
    Open();
    auto* button = game.engine().Find("LevelsMap/MapCanvas/BonusSpinButton");
    ASSERT_NE(button, nullptr);
    button->GetComponent<engine::UiButton>()->OnClick();
    ASSERT_TRUE(Shown(Spin().BonusSpinPanel));
    EXPECT_TRUE(Zestora::Scripts::System::MenuReference::THIS->MeneShow());
    EXPECT_EQ(Spin().TextSpinWheelInfo.get()->text,
              "Your daily free spin for a chance /nto win a special bonus.");
    const int gems = game.prefs().GetInt(PrefKeys::Gems, 0);
    // 315 degrees is seven sectors of 45, so one more sector completes the circle and the dial
    // comes to rest at 0.
    Spin()._last = 315;
    Spin().TurnWheel(1, 1);  // (1 + 7) mod 8: the gems
    EXPECT_TRUE(Spin().spinning());
    EXPECT_FALSE(Pressable());
    game.engine().RunSeconds(kSpinAndShow);
    EXPECT_FALSE(Spin().spinning());
    EXPECT_EQ(Spin()._dial.get()->transform().localRotation(), 0.0f);
    ASSERT_TRUE(Panel().showing());
    EXPECT_EQ(ShownSprite(), RewardPicture::kGems);
    EXPECT_TRUE(Shown(Panel().GetRewardBtn));
    EXPECT_FALSE(Shown(Panel().DubbleBtn));
    EXPECT_EQ(Panel().InfoText.get()->text, "Goods For You! Have Fun!");
    EXPECT_EQ(Counter(), "Spin Wheel 1/5");
    EXPECT_EQ(game.prefs().GetInt(BonusSpinManager::kTodayCountKey, 0), 1);
    EXPECT_FALSE(game.prefs().HasUnsavedChanges());
    EXPECT_EQ(Spin().checkSpinChance(), 2);
    // The spin is already counted and saved at this point, yet the gems are unchanged, because
    // payment waits for the press.
    EXPECT_EQ(game.prefs().GetInt(PrefKeys::Gems, 0), gems);
    Press(Panel().GetRewardBtn);
    // The second press must add nothing: the gems rise by 200 once and the payout is logged once.
    Press(Panel().GetRewardBtn);
    EXPECT_EQ(game.prefs().GetInt(PrefKeys::Gems, 0), gems + 200);
    EXPECT_EQ(log.Count("发奖励了啦啦~~： 0"), 1u);
    game.engine().RunSeconds(0.3);
    EXPECT_FALSE(Shown(Panel().GeneralRewardPanel));
    // Without the spin placement the next spin waits for a video that never comes.
    EXPECT_EQ(Caption(), "Loading");
    EXPECT_FALSE(Pressable());
}

TEST_F(BonusSpinManagerTest, FromNinetyDegreesSevenSectorsOnLandOnTheFiveLives) {
    Open();
    // Starts below five, so that the refill is visible.
    Zestora::Scripts::Core::InitScript::lifes(1);
    Spin().ShowPanel();
    Spin()._last = 90;
    // The target is 90 + 7 * 45 = 405 degrees plus five full turns of 360, which makes 2205. At
    // rest that is 2205 - 6 * 360 = 45, the first sector after 0, hence result 1.
    Spin().TurnWheel(1, 7);
    EXPECT_TRUE(log.Contains("本次旋转的度数： 2205\r\n本次随机的结果： 1"));
    game.engine().RunSeconds(1.0);
    // Read while the dial is moving, so the bounds merely show that it is well under way and not
    // yet at its target.
    const float midTurn = Spin()._dial.get()->transform().localRotation();
    EXPECT_GT(midTurn, 1000.0f);
    EXPECT_LT(midTurn, 2205.0f);
    game.engine().RunSeconds(kSpinAndShow - 1.0);
    EXPECT_EQ(Spin()._last, 45);
    EXPECT_EQ(Spin()._dial.get()->transform().localRotation(), 45.0f);
    EXPECT_TRUE(log.Contains("BonusSpinSwitchSendGit 1"));
    EXPECT_EQ(ShownSprite(), "Icons/Life");
    Press(Panel().GetRewardBtn);
    EXPECT_EQ(Zestora::Scripts::Core::InitScript::lifes(), 5);
}

TEST_F(BonusSpinManagerTest, EverySectorPaysOnceTakenAndTwiceAfterAWatchedDouble) {
    FakeVideo dubble;
    dubble.loaded = true;
    Open(nullptr, &dubble);
    // Indexed by sector number; the key is the preference that holds the goods. Lifes has 0
    // because the value under that key is expected to stay as it is.
    const struct {
        const char* key;
        int paid;
    } sectors[] = {{"Gems", 200},    {"Lifes", 0},    {"MulticolorCandy", 1}, {"Stripes", 1},
                   {"Marmalade", 1}, {"FreeMove", 1}, {"ExplodeArea", 1},     {"Bomb", 1}};
    for (bool doubled : {false, true}) {
        for (int k = 0; k < BonusSpinManager::kSectors; ++k) {
            SCOPED_TRACE(std::to_string(k) + (doubled ? " doubled" : " taken"));
            const int before = game.prefs().GetInt(sectors[k].key, 0);
            Spin()._last = 0;
            // Starting from 0, the number of steps equals the sector. Sector 0 takes 8 steps, a
            // full circle, instead of none. TurnWheel is called directly, so these spins are not
            // held to five a day.
            Spin().TurnWheel(1, k == 0 ? 8 : k);
            game.engine().RunSeconds(kSpinAndShow);
            ASSERT_TRUE(Shown(Panel().DubbleBtn));
            EXPECT_EQ(Panel().InfoText.get()->text, "Watch Ad To Get Double Reward !");
            if (doubled) {
                Press(Panel().DubbleBtn);
                // Just the doubled rounds show a video, and they come second, so the count is one
                // more than the sector index.
                EXPECT_EQ(dubble.shows, k + 1);
                dubble.adsShowOverEvent.Raise();
                game.engine().RunFrames(1);
                // The video's reward pays the first share at once; taking the reward afterwards
                // adds the second.
                EXPECT_EQ(game.prefs().GetInt(sectors[k].key, 0), before + sectors[k].paid);
                game.engine().RunSeconds(3.1);
                EXPECT_FALSE(Shown(Panel().DubbleBtn));
                EXPECT_EQ(Panel().InfoText.get()->text, "X2 Dubble For You! Have Fun!");
            }
            Press(Panel().GetRewardBtn);
            EXPECT_EQ(game.prefs().GetInt(sectors[k].key, 0), before + sectors[k].paid * (doubled ? 2 : 1));
            game.engine().RunSeconds(0.3);
        }
    }
    // Sector 1 is paid once in the plain round and twice in the doubled one.
    EXPECT_EQ(log.Count("发奖励了啦啦~~： 1"), 3u);
}

TEST_F(BonusSpinManagerTest, ASpinShownButNeverTakenPaysNothing) {
    Open();
    const int gems = game.prefs().GetInt(PrefKeys::Gems, 0);
    Spin().TurnWheel(1, 8);
    game.engine().RunSeconds(kSpinAndShow);
    ASSERT_TRUE(Panel().showing());
    // Keeps the address of the countdown to compare after the scene load, when the manager itself
    // is a new one looked up through THIS.
    const Countdown* pause = Spin().BonusSpinCountdown.get();
    game.engine().LoadSceneNow("game");
    game.engine().RunFrames(3);
    EXPECT_EQ(BonusSpinManager::THIS->BonusSpinCountdown.get(), pause) << "one pause across scene loads";
    EXPECT_EQ(game.prefs().GetInt(PrefKeys::Gems, 0), gems);
    EXPECT_FALSE(log.Contains("发奖励了啦啦"));
    // Leaving without taking the reward loses it, but the spin stays used, so the next is number
    // 2.
    EXPECT_EQ(BonusSpinManager::THIS->checkSpinChance(), 2);
}

TEST_F(BonusSpinManagerTest, AUsedUpDayLogsAndSpinsNothing) {
    Open();
    StoreLastSpin(start, 5);
    Spin().ShowPanel();
    // StartSpin checks what is left of the day, which a direct TurnWheel call does not.
    Spin().StartSpin();
    EXPECT_TRUE(log.Contains("今日转盘机会用完了~"));
    EXPECT_FALSE(Spin().spinning());
    EXPECT_EQ(Caption(), "Run out");
}

TEST_F(BonusSpinManagerTest, VideoSpinsWaitFiveMinutesBetweenThemAndTheButtonCountsDown) {
    FakeVideo video;
    Open(&video);
    // One spin is stored for today, so the free one is gone and the next depends on the video.
    StoreLastSpin(start, 1);
    Spin().ShowPanel();
    EXPECT_EQ(Caption(), "Loading");
    video.loaded = true;
    video.adsShowLoadedEvent.Raise();
    EXPECT_TRUE(log.Contains("BonusSpinManager AdsShowLoadedEvent"));
    EXPECT_EQ(Caption(), "Watch!");
    ASSERT_TRUE(Pressable());
    Press(Spin().PlayBtn);
    EXPECT_EQ(video.shows, 1);
    // The press starts the video; the wheel waits until the video reports that its reward is
    // earned.
    EXPECT_FALSE(Spin().spinning());
    video.WatchToTheEnd();
    EXPECT_TRUE(log.Contains("BonusSpinManager AdsShowOverEvent"));
    EXPECT_TRUE(Spin().spinning());
    // The close refreshes the button, and still no second spin can start while this one turns.
    EXPECT_FALSE(Pressable());
    // Calls the handler although the button is disabled, and the count of shows proves that
    // nothing more is played.
    Press(Spin().PlayBtn);
    EXPECT_EQ(video.shows, 1);
    game.engine().RunSeconds(kSpinAndShow);
    Press(Panel().GetRewardBtn);
    EXPECT_EQ(Counter(), "Spin Wheel 2/5");
    EXPECT_EQ(Spin().checkSpinChance(), 3);
    EXPECT_FALSE(Pressable());
    // About five seconds of the five minutes are gone (the spin and the panel).
    EXPECT_THAT(Caption(), testing::MatchesRegex("4:5[45]"));
    // The spin took 5.6 seconds, and with 287 more about 7 of the 300 are left, hence a single
    // digit. The further 10 seconds below pass the end of the wait.
    game.engine().RunSeconds(287.0);
    // Minutes and seconds without leading zeros.
    EXPECT_THAT(Caption(), testing::MatchesRegex("0:[1-9]"));
    EXPECT_FALSE(Pressable());
    game.engine().RunSeconds(10.0);
    EXPECT_TRUE(log.Contains("BonusSpinCountdown可领取"));
    EXPECT_EQ(Caption(), "Watch!");
    EXPECT_TRUE(Pressable());
}

TEST_F(BonusSpinManagerTest, ClosingRunsTheCloseActionOnceAndTheMapStepReachesTheWheel) {
    Open();
    ASSERT_EQ(Zestora::Scripts::Core::IBonusSpin::instance, &Spin());
    int runs = 0;
    // The action is dropped once it has run, so hiding the panel again after the close does not
    // repeat it.
    Spin().SetCloseAction([&runs] { ++runs; });
    Spin().ShowPanel();
    Spin().CloseOnClick();
    Spin().HidePanel();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(Shown(Spin().BonusSpinPanel));
}

// Back on the map at a fifth level, the map entry draws between the wheel and the sale popup;
// when it offers the wheel, closing it opens the start menu of the level.
TEST_F(BonusSpinManagerTest, TheMapEntryAtAFifthLevelOffersTheWheelAndGoesOnWhenItCloses) {
    game.Won(9, 2);
    bool offered = false;
    // The offer is drawn at random, so the map is entered again until the wheel comes up. Were the
    // draw even, sixteen misses in a row would happen once in 65536 runs.
    for (int entry = 0; entry < 16 && !offered; ++entry) {
        // Level 9 was just won, so the start menu of level 10 is due.
        Zestora::Scripts::Core::CrosssceneData::openNextLevel = true;
        if (entry == 0) {
            // Opens the game itself and not through the fixture's Open, which would record four
            // won levels and keep the scene's video placements out.
            game.Open();
        } else {
            game.engine().LoadSceneNow("game");
        }
        game.engine().RunSeconds(0.6);
        offered = Shown(BonusSpinManager::THIS->BonusSpinPanel);
    }
    ASSERT_TRUE(offered);
    EXPECT_TRUE(log.Contains("IOnLevelReached next_level :10"));
    // "Free!" as opened, "Free" once a video placement's news has refreshed the button.
    EXPECT_THAT(Caption(), ::testing::AnyOf("Free!", "Free"));
    auto* menus = Zestora::Scripts::System::MenuReference::THIS;
    // The start menu is held back while the wheel is open; closing the wheel runs the action that
    // opens it for level 10.
    EXPECT_FALSE(Shown(menus->MenuPlay));
    Spin().CloseOnClick();
    EXPECT_TRUE(Shown(menus->MenuPlay));
    EXPECT_EQ(game.prefs().GetInt(PrefKeys::OpenLevel, 0), 10);
}

}  // namespace
}  // namespace spin_test
