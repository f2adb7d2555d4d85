// The continue offer after a failed level with its video button, in the real game scene.
#include <gtest/gtest.h>

#include "engine/render/ui/UiButton.h"
#include "flows/AdvertGame.h"
#include "tavorin/common/FailGoOnReward.h"
#include "tavorin/menus/PreFailedManager.h"
#include "zestora/core/InitScript.h"
#include "zestora/system/MenuReference.h"

namespace {

using flowtest::AdvertGame;
using Tavorin::Scripts::Menus::PreFailed::PreFailedManager;
using Zestora::Scripts::Core::GameState;
using Zestora::Scripts::System::MenuReference;

// A level in play whose continue video has loaded; Fail() runs out its limit.
struct ContinueFlow {
    // Built before the constructor body runs, so the level is already starting when that body
    // waits for play.
    AdvertGame game;
    int limitAtFailure = 0;

    explicit ContinueFlow(int level) : game(level) {
        // EXPECT and not ASSERT, because a fatal gtest assertion returns from the function, which
        // a constructor doesn't allow.
        EXPECT_TRUE(game.RunUntilState(GameState::Playing));
        LoadVideo();
    }
    engine::FakeAd* LoadVideo() {
        engine::FakeAd* ad = game.Last("FailGoOnReward");
        if (ad) ad->Loaded();
        // The frame lets the game act on the load before a test looks at the button.
        game.engine().Frame();
        return ad;
    }
    engine::GameObject& Offer() { return *MenuReference::THIS->PreFailed.get(); }
    engine::GameObject& VideoBtn() { return *Offer().Find("Panel/Buttons/VideoBtn"); }
    // Both must be active with all their parents. The button's own activeSelf can be true while
    // the offer is closed.
    bool VideoShows() { return Offer().activeInHierarchy() && VideoBtn().activeInHierarchy(); }
    void Fail() {
        // Taken before the state changes, as the base for what a continue adds. The state is
        // written directly, with no moves played.
        limitAtFailure = game.lm().levelData.Limit();
        game.lm().gameStatus(GameState::PreFailed);
    }
    void Press(engine::GameObject& button) { button.GetComponent<engine::UiButton>()->onClick.Raise(); }
};

TEST(ContinueFlow, OfferOpensHalfASecondAfterTheFailureWithTheVideoButton) {
    ContinueFlow f(9);
    f.Fail();
    // 0.4 s falls short of the half second, and 0.2 s more makes 0.6 s, just past it.
    f.game.engine().RunSeconds(0.4);
    EXPECT_FALSE(f.Offer().activeSelf());
    f.game.engine().RunSeconds(0.2);
    EXPECT_TRUE(f.Offer().activeSelf());
    EXPECT_TRUE(f.VideoShows());
    EXPECT_EQ(Zestora::Scripts::Core::IContinueOffer::instance, PreFailedManager::THIS)
        << "the framework's opener steps aside";
}

TEST(ContinueFlow, OneVideoContinuePerAttemptGivesMovesOrSeconds) {
    struct Case {
        int level;
        int extra;  // 3 moves, or the level's extra seconds on the timed level 8
    } cases[] = {{9, 3}, {8, 30}};
    for (const Case& c : cases) {
        ContinueFlow f(c.level);
        f.Fail();
        f.game.engine().RunSeconds(0.6);
        ASSERT_TRUE(f.VideoShows()) << "level " << c.level;
        // Fetched before the press, so the pointer stays on the video being shown even if a newer
        // one is requested meanwhile.
        engine::FakeAd* ad = f.game.Last("FailGoOnReward");
        f.Press(f.VideoBtn());
        EXPECT_EQ(ad->shows, 1);
        ad->WatchToEnd();
        // The reward is looked for a frame after the video ends. From a limit of 2, level 9 would
        // stand at 5 and level 8 at 32.
        f.game.engine().Frame();
        EXPECT_EQ(f.game.lm().levelData.Limit(), f.limitAtFailure + c.extra) << "level " << c.level;
        EXPECT_FALSE(f.VideoBtn().activeSelf());
        ASSERT_TRUE(f.game.RunUntilState(GameState::Playing, 120)) << "level " << c.level;
        // The next video arrives; the second failure of this attempt offers no video.
        f.LoadVideo();
        f.Fail();
        f.game.engine().RunSeconds(0.6);
        EXPECT_TRUE(f.Offer().activeSelf());
        // A video is loaded this time, so the missing button comes from the continue already used
        // and not from a lack of adverts.
        EXPECT_FALSE(f.VideoShows()) << "level " << c.level;
        // A level loaded again re-arms it.
        Zestora::Scripts::Core::LevelManager::OnLevelLoaded.Raise();
        EXPECT_TRUE(PreFailedManager::THIS->isFirstFail);
    }
}

TEST(ContinueFlow, AVideoClosedEarlyGivesNoContinueAndTheButtonReturnsWithTheNextVideo) {
    ContinueFlow f(9);
    f.Fail();
    f.game.engine().RunSeconds(0.6);
    engine::FakeAd* ad = f.game.Last("FailGoOnReward");
    f.Press(f.VideoBtn());
    ad->CloseEarly();
    f.game.engine().RunFrames(2);
    EXPECT_EQ(f.game.lm().levelData.Limit(), f.limitAtFailure);
    EXPECT_EQ(f.game.lm().gameStatus(), GameState::PreFailed);
    EXPECT_TRUE(f.Offer().activeSelf());
    EXPECT_FALSE(f.VideoShows()) << "the next video is still loading";
    // Loads the newest request, not the video that was closed.
    f.LoadVideo();
    EXPECT_TRUE(f.VideoShows());
    // Giving up then leads to the failure popup.
    f.Press(*f.Offer().Find("Panel/Buttons/GiveUp"));
    ASSERT_TRUE(f.game.RunUntilState(GameState::GameOver, 120));
    EXPECT_TRUE(f.game.engine().RunUntil([] { return MenuReference::THIS->MenuFailed->activeSelf(); }, 300));
}

TEST(ContinueFlow, AVideoThatFailsOrIsGoneLeavesTheOfferOpen) {
    for (bool lostBeforePress : {false, true}) {
        ContinueFlow f(9);
        f.Fail();
        f.game.engine().RunSeconds(0.6);
        engine::FakeAd* ad = f.game.Last("FailGoOnReward");
        if (lostBeforePress) {
            // A fresh request replaces the loaded video while the button still shows.
            FailGoOnReward::THIS->RequestRewardAd();
            f.Press(f.VideoBtn());
            // The press has no loaded video to show, and the replaced one must not be played.
            EXPECT_EQ(ad->shows, 0);
        } else {
            f.Press(f.VideoBtn());
            ad->FailToPresent("Internal error");
        }
        // Sixty frames pass so that a continue granted late would show in the state or the limit.
        f.game.engine().RunFrames(60);
        EXPECT_EQ(f.game.lm().gameStatus(), GameState::PreFailed) << "lost before press " << lostBeforePress;
        EXPECT_TRUE(f.Offer().activeSelf());
        EXPECT_FALSE(f.VideoBtn().activeSelf());
        EXPECT_EQ(f.game.lm().levelData.Limit(), f.limitAtFailure);
    }
}

TEST(ContinueFlow, ARewardReportedTwiceOrAfterThePaidContinueGivesNothingMore) {
    ContinueFlow f(9);
    f.Fail();
    f.game.engine().RunSeconds(0.6);
    engine::FakeAd* ad = f.game.Last("FailGoOnReward");
    f.Press(f.VideoBtn());
    ad->EarnReward();
    f.game.engine().Frame();
    // The second report comes a frame after the first was paid out. The limit must rise by 3, not
    // 6.
    ad->EarnReward();
    ad->Close();
    f.game.engine().Frame();
    EXPECT_EQ(f.game.lm().levelData.Limit(), f.limitAtFailure + 3);
}

TEST(ContinueFlow, ARewardArrivingAfterThePaidContinueGivesNoMoreMoves) {
    ContinueFlow f(9);
    // Gems for the Continue button, which is pressed while the video is still open.
    Zestora::Scripts::Core::InitScript::Gems = 100;
    f.Fail();
    f.game.engine().RunSeconds(0.6);
    engine::FakeAd* ad = f.game.Last("FailGoOnReward");
    f.Press(f.VideoBtn());
    f.Press(*f.Offer().Find("Panel/Buttons/Continue"));
    ad->WatchToEnd();
    f.game.engine().RunFrames(2);
    // Only the paid moves are added; the 3 of the video are not put on top.
    EXPECT_EQ(f.game.lm().levelData.Limit(), f.limitAtFailure + f.game.lm().ExtraFailedMoves);
}

TEST(ContinueFlow, ABombFailureTakesTheVideoContinueOnceAVideoLoads) {
    ContinueFlow f(9);
    f.game.lm().gameStatus(GameState::BombFailed);
    f.game.engine().RunSeconds(0.5);
    ASSERT_TRUE(f.Offer().activeSelf());
    EXPECT_FALSE(f.VideoShows()) << "the bomb variant opens without the button";
    // The offer is already open without its button; once this new request loads, the button must
    // appear without another failure.
    FailGoOnReward::THIS->RequestRewardAd();
    engine::FakeAd* ad = f.LoadVideo();
    ASSERT_TRUE(f.VideoShows());
    f.Press(f.VideoBtn());
    ad->WatchToEnd();
    EXPECT_TRUE(f.game.RunUntilState(GameState::Playing, 120));
}

}  // namespace
