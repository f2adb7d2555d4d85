// The three rewarded-video placements as the game places them, on the scriptable network.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "flows/AdvertGame.h"
#include "tavorin/ads/DubbleRewardAd.h"
#include "tavorin/ads/SpinWheelReward.h"
#include "tavorin/ads/TavAdsManager.h"
#include "tavorin/common/FailGoOnReward.h"

namespace {

using flowtest::AdvertGame;
using Tavorin::Scripts::Ads::DubbleRewardAd;
using Tavorin::Scripts::Ads::RewardedVideoPlacement;
using Tavorin::Scripts::Ads::SpinWheelReward;

// One row of expectations per placement. The name is also the unit that Last looks up; gated tells
// whether the remote configuration can stop a show. The strings are log lines, and for loaded and
// loadFailure an empty entry means that the log is not checked. The two lists hold what
// subscribers hear after a full watch and after an early close.
struct Placement {
    const char* name;
    // A function rather than a pointer, because the table is built once for the process while each
    // test case starts a new game with its own instances.
    std::function<RewardedVideoPlacement*()> get;
    bool gated;
    std::string show, notReady, ready, loaded, loadFailure;
    std::vector<std::string> watched, closedEarly;
};

const std::vector<Placement>& Placements() {
    static const std::vector<Placement> all{
        {"FailGoOnReward",
         [] { return static_cast<RewardedVideoPlacement*>(FailGoOnReward::THIS); },
         false,
         "FailGoOnReward 展示激励视频 ShowReward ",
         "FailGoOnReward 激励视频没有准备好！",
         "FailGoOnReward 激励视准备好了！！",
         "",
         "FailGoOnReward OnAdFailedToLoad:No fill",
         {"over", "close"},
         {"close"}},
        {"SpinWheelReward",
         [] { return static_cast<RewardedVideoPlacement*>(SpinWheelReward::THIS); },
         true,
         "展示激励视频 ShowReward SpinWheelReward",
         "激励视频没有准备好！！ SpinWheelReward",
         "激励视准备好了！！ SpinWheelReward",
         "激励视频 :SpinWheelRewardHandleRewardBasedVideoLoaded",
         "转盘视频加载失败：No fill",
         {"over", "close"},
         {"close"}},
        {"DubbleRewardAd",
         [] { return static_cast<RewardedVideoPlacement*>(DubbleRewardAd::THIS); },
         true,
         "展示激励视频 ShowReward DubbleRewardAd",
         "激励视频没有准备好！！DubbleRewardAd",
         "激励视准备好了！！DubbleRewardAd",
         "激励视频 :DubbleRewardAdHandleRewardBasedVideoLoaded",
         "",
         {"over"},
         {}},
    };
    return all;
}

// Takes the shared base class, so one helper serves every row. The handlers refer to heard, which
// must outlive the frames that raise the lists.
void Listen(RewardedVideoPlacement& p, std::vector<std::string>& heard) {
    p.adsShowOverEvent.Add([&heard] { heard.push_back("over"); });
    p.adsShowLoadedEvent.Add([&heard] { heard.push_back("loaded"); });
    p.adsCloseEvent.Add([&heard] { heard.push_back("close"); });
}

// With adverts forbidden, a gated placement logs only its show line: neither "not ready" nor
// "ready" appears and the advert has 0 shows. The continue video is not gated, so it logs both in
// turn and reaches 1 show, just as it does when adverts are allowed.
TEST(RewardedVideos, OnlyTheContinueVideoShowsWhileAdvertsAreForbidden) {
    for (const Placement& p : Placements()) {
        for (bool allow : {true, false}) {
            // A new game for each combination starts the advert's show count at zero and gives it
            // an advert that is still loading.
            AdvertGame game(0);
            game.gate().allow = allow;
            engine::FakeAd* ad = game.Last(p.name);
            ASSERT_NE(ad, nullptr) << p.name;
            engine::LogCapture log;
            // This first call comes before the load, to reach the "not ready" branch; the call
            // after the frame tests the ready one.
            p.get()->ShowReward();
            EXPECT_TRUE(log.Contains(p.show)) << p.name;
            EXPECT_EQ(log.Contains(p.notReady), allow || !p.gated) << p.name << " allow " << allow;
            ad->Loaded();
            // Checked before the frame, so the line has to be logged when the notification arrives
            // and not in the per-frame step.
            EXPECT_EQ(p.loaded.empty() || log.Contains(p.loaded), true) << p.name;
            // The placement takes over the load in its frame step, so the second ShowReward needs
            // this frame first.
            game.engine().Frame();
            p.get()->ShowReward();
            const bool shows = allow || !p.gated;
            EXPECT_EQ(ad->shows, shows ? 1 : 0) << p.name << " allow " << allow;
            EXPECT_EQ(log.Contains(p.ready), shows) << p.name;
        }
    }
}

TEST(RewardedVideos, ListsRaisedAfterAWatchedOrAnEarlyClosedVideo) {
    for (const Placement& p : Placements()) {
        for (bool toTheEnd : {true, false}) {
            AdvertGame game(0);
            engine::FakeAd* ad = game.Last(p.name);
            ASSERT_NE(ad, nullptr);
            ad->Loaded();
            game.engine().Frame();
            std::vector<std::string> heard;
            // Subscribed only after the load was handled, so "loaded" is not part of the expected
            // lists.
            Listen(*p.get(), heard);
            p.get()->ShowReward();
            toTheEnd ? ad->WatchToEnd() : ad->CloseEarly();
            game.engine().Frame();
            // DubbleRewardAd differs here: a watched video raises "over" without "close", and an
            // early close raises nothing. The next video is requested all the same.
            EXPECT_EQ(heard, toTheEnd ? p.watched : p.closedEarly) << p.name;
            EXPECT_NE(game.Last(p.name), ad) << p.name << ": the next video is loading";
            EXPECT_FALSE(p.get()->AdsIsLoaded()) << p.name;
        }
    }
}

TEST(RewardedVideos, ALoadFailureIsLoggedAndWaitsForTheNextTrigger) {
    for (const Placement& p : Placements()) {
        AdvertGame game(0);
        engine::FakeAd* ad = game.Last(p.name);
        ASSERT_NE(ad, nullptr);
        engine::LogCapture log;
        ad->FailToLoad("No fill");
        // These 120 frames give a retry time to show itself; an unchanged pointer from Last means
        // that nothing new was requested.
        game.engine().RunFrames(120);
        EXPECT_TRUE(p.loadFailure.empty() || log.Contains(p.loadFailure)) << p.name;
        EXPECT_EQ(game.Last(p.name), ad) << p.name << ": no retry of its own";
    }
}

// The check depends on the state of the advert. While it is still loading, the check requests a
// new one and RewardedAd points to that; once it has loaded, a second check leaves it in place.
TEST(RewardedVideos, GamingCheckReplacesALoadingContinueVideoAndKeepsALoadedOne) {
    AdvertGame game(0);
    engine::FakeAd* loading = game.Last("FailGoOnReward");
    ASSERT_NE(loading, nullptr);
    Tavorin::Scripts::Ads::TavAdsManager::THIS->OnGamingAdsCheck();
    engine::FakeAd* fresh = game.Last("FailGoOnReward");
    EXPECT_NE(fresh, loading);
    EXPECT_EQ(FailGoOnReward::THIS->RewardedAd.get(), fresh);
    fresh->Loaded();
    // Without this frame the placement would still count the advert as loading, and the next check
    // would replace it.
    game.engine().Frame();
    Tavorin::Scripts::Ads::TavAdsManager::THIS->OnGamingAdsCheck();
    EXPECT_EQ(game.Last("FailGoOnReward"), fresh);
}

TEST(RewardedVideos, EachIsOneForTheRunAndSurvivesASceneLoad) {
    AdvertGame game(0);
    auto* spin = SpinWheelReward::THIS;
    auto* dubble = DubbleRewardAd::THIS;
    ASSERT_NE(spin, nullptr);
    ASSERT_NE(dubble, nullptr);
    engine::FakeAd* spinAd = game.Last("SpinWheelReward");
    // Loading "game" again places the same objects a second time, and the frames let the load and
    // the removal of the copies finish. The pointers saved above must still be the current
    // instances.
    game.engine().LoadScene("game");
    game.engine().RunFrames(3);
    EXPECT_EQ(SpinWheelReward::THIS, spin);
    EXPECT_EQ(DubbleRewardAd::THIS, dubble);
    EXPECT_EQ(game.Last("SpinWheelReward"), spinAd) << "the first instance keeps its advert";
    EXPECT_NE(game.engine().persistentScene().Find("SpinWheelReward"), nullptr);
    // The surviving instance lives in the persistent scene, so finding nothing in the active scene
    // means that the new copy is gone.
    EXPECT_EQ(game.engine().activeScene().Find("DubbleRewardAd"), nullptr);
}

TEST(RewardedVideos, TheTestSwitchOffRequestsTheProductionUnits) {
    AdvertGame game(0);
    Tavorin::Scripts::Ads::TavAdsManager::THIS->isTest = false;
    // The game made its first requests while the switch still had its earlier value, so each
    // placement must request again before its unit can be compared.
    SpinWheelReward::THIS->RequestRewardAd();
    DubbleRewardAd::THIS->RequestRewardAd();
    EXPECT_EQ(SpinWheelReward::THIS->RewardedAd->unitId(), SpinWheelReward::THIS->AndroidAdsId);
    EXPECT_EQ(DubbleRewardAd::THIS->RewardedAd->unitId(), DubbleRewardAd::THIS->AndroidAdsId);
    // Two empty ids would compare equal too, so this makes sure that the SpinWheelReward
    // comparison above was made with a real unit.
    EXPECT_FALSE(SpinWheelReward::THIS->AndroidAdsId.empty());
}

}  // namespace
