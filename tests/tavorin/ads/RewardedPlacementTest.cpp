/*
 * Exercises the continue video as an example of a rewarded placement: its notifications, choice of
 * unit, single instance and independence from the remote configuration. Advert notifications are
 * held until the next frame, which raises the lists and requests a successor after a close. The
 * tests therefore check once before Frame and once after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "tavorin/ads/AdsWorld.h"
#include "tavorin/ads/RewardedPlacement.h"
#include "tavorin/ads/TavAdsManager.h"
#include "tavorin/common/FailGoOnReward.h"

namespace {

using adstest::AdsWorld;

// The lists of the continue placement as its subscribers hear them.
std::vector<std::string>& Listen(std::vector<std::string>& heard) {
    // The handlers write through a reference, so the caller's vector has to live as long as frames
    // are run; the same vector is returned.
    FailGoOnReward* p = FailGoOnReward::THIS;
    p->adsShowOverEvent.Add([&heard] { heard.push_back("over"); });
    p->adsShowLoadedEvent.Add([&heard] { heard.push_back("loaded"); });
    p->adsCloseEvent.Add([&heard] { heard.push_back("close"); });
    return heard;
}

// The request count includes the one made by Build. Watching to the end therefore gives 2, the
// first advert and its successor, while a load or a failed load leaves it at 1.
TEST(RewardedPlacement, PerFrameStepReportsRewardBeforeCloseAndRequestsTheNextAdvert) {
    struct Case {
        const char* name;
        std::function<void(engine::FakeAd&)> script;
        std::vector<std::string> heard;
        int requests;  // adverts of the unit afterwards
    } cases[] = {
        {"watched to the end", [](engine::FakeAd& ad) { ad.WatchToEnd(); }, {"over", "close"}, 2},
        {"closed early", [](engine::FakeAd& ad) { ad.CloseEarly(); }, {"close"}, 2},
        {"loaded", [](engine::FakeAd& ad) { ad.Loaded(); }, {"loaded"}, 1},
        {"load failed", [](engine::FakeAd& ad) { ad.FailToLoad("No fill"); }, {}, 1},
    };
    for (const Case& c : cases) {
        AdsWorld w;
        w.Build();
        std::vector<std::string> heard;
        Listen(heard);
        // The script drives the advert directly, with no ShowReward before it, so the case tests
        // only how notifications are handled.
        c.script(w.Last(AdsWorld::kFailTest));
        EXPECT_TRUE(heard.empty()) << c.name << ": nothing before the frame";
        w.Frame();
        EXPECT_EQ(heard, c.heard) << c.name;
        EXPECT_EQ(w.ads().CountFor(AdsWorld::kFailTest), c.requests) << c.name;
        // After a close the next advert is still loading.
        EXPECT_EQ(FailGoOnReward::THIS->AdsIsLoaded(), c.heard == std::vector<std::string>{"loaded"})
            << c.name;
    }
}

TEST(RewardedPlacement, EveryRequestNamesTheTestDevice) {
    AdsWorld w;
    w.Build();
    const engine::FakeAd& ad = w.Last(AdsWorld::kFailTest);
    // This has to be an ASSERT, because the next line reads element 0.
    ASSERT_EQ(ad.requests.size(), 1u);
    EXPECT_EQ(ad.requests[0].testDevices, std::vector<std::string>{"5C1E6EC8626C28389650937437013566"});
}

TEST(RewardedPlacement, TestSwitchChoosesTheUnit) {
    for (bool isTest : {true, false}) {
        AdsWorld w;
        w.isTest = isTest;
        w.Build();
        EXPECT_EQ(w.ads().CountFor(isTest ? AdsWorld::kFailTest : AdsWorld::kFailProd), 1) << isTest;
        EXPECT_EQ(w.ads().CountFor(isTest ? AdsWorld::kFailProd : AdsWorld::kFailTest), 0) << isTest;
        // The interstitial is given a test id as well, yet its request goes to AndroidAdsId
        // whichever way the switch stands.
        EXPECT_EQ(w.ads().CountFor(AdsWorld::kInner), 1) << "the interstitial's unit in both modes";
    }
}

TEST(RewardedPlacement, SecondScenesCopyDestroysItselfAndTheFirstKeepsItsAdvert) {
    AdsWorld w;
    w.Build();
    FailGoOnReward* first = FailGoOnReward::THIS;
    auto* coordinator = Tavorin::Scripts::Ads::TavAdsManager::THIS;
    const std::size_t adverts = w.ads().ads.size();
    // The second load runs the scene function again and so creates a second set of managers. The
    // pointers and the advert count taken above show whether the copies replaced anything or
    // requested anything.
    w.Build();
    w.Frame();
    EXPECT_EQ(FailGoOnReward::THIS, first);
    EXPECT_EQ(Tavorin::Scripts::Ads::TavAdsManager::THIS, coordinator);
    EXPECT_EQ(w.ads().ads.size(), adverts) << "the copies requested nothing";
    EXPECT_EQ(w.engine().activeScene().Find("FailGoOnReward"), nullptr);
    EXPECT_NE(w.engine().persistentScene().Find("FailGoOnReward"), nullptr);
}

TEST(RewardedPlacement, ContinueVideoShowsWhateverTheRemoteConfigurationSays) {
    AdsWorld w;
    w.Build();
    // The gate is closed before the advert loads, so it is shut during both the load and the show.
    w.gate().allow = false;
    engine::FakeAd& ad = w.Last(AdsWorld::kFailTest);
    ad.Loaded();
    w.Frame();
    engine::LogCapture log;
    FailGoOnReward::THIS->ShowReward();
    EXPECT_EQ(ad.shows, 1);
    EXPECT_TRUE(log.Contains("FailGoOnReward 激励视准备好了！！"));
}

TEST(RewardedPlacement, NotificationsFromAnotherThreadWaitForTheFrame) {
    AdsWorld w;
    w.Build();
    std::vector<std::string> heard;
    Listen(heard);
    // Switched only after Build, so the first request is already made and just the watch
    // notifications arrive on the other thread.
    w.ads().DeliverOnOtherThread(true);
    w.Last(AdsWorld::kFailTest).WatchToEnd();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(w.ads().CountFor(AdsWorld::kFailTest), 1) << "no load started off the main thread";
    w.Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"over", "close"}));
    EXPECT_EQ(w.ads().CountFor(AdsWorld::kFailTest), 2);
}

}  // namespace
