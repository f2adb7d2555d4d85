/*
 * Follows the rewarded interstitial from request to reward, dismissal or failure. Each test starts
 * an AdvertGame, takes the unit's newest fake advert, triggers its notifications and runs frames,
 * after which the placement's state and lists are compared. A changed pointer from Last is the
 * sign that another advert was requested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "flows/AdvertGame.h"
#include "tavorin/ads/PrePlayRewardInnerAds.h"

namespace {

using flowtest::AdvertGame;
using Tavorin::Scripts::Ads::PrePlayRewardInnerAds;

// The handlers keep a reference to heard, so the vector must outlive every frame in which these
// lists can be raised.
void Listen(std::vector<std::string>& heard) {
    PrePlayRewardInnerAds* p = PrePlayRewardInnerAds::THIS;
    p->adsShowOverEvent.Add([&heard] { heard.push_back("over"); });
    p->adsShowLoadedEvent.Add([&heard] { heard.push_back("loaded"); });
    p->adsCloseEvent.Add([&heard] { heard.push_back("close"); });
}

TEST(PrePlayRewardInnerAds, LoadedRewardAndCloseInThatOrderWithTheNextLoadAfterADismissal) {
    AdvertGame game(0);
    engine::FakeAd* ad = game.Last("PrePlayRewardInnerAds");
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->format(), engine::AdFormat::RewardedInterstitial);
    std::vector<std::string> heard;
    Listen(heard);
    engine::LogCapture log;
    ad->Loaded();
    game.engine().Frame();
    EXPECT_TRUE(PrePlayRewardInnerAds::THIS->adIsLoaded());
    PrePlayRewardInnerAds::THIS->ShowAds();
    // The second call comes before any frame or close, so the count of 1 shows that the first call
    // already used up the advert.
    PrePlayRewardInnerAds::THIS->ShowAds();
    EXPECT_EQ(ad->shows, 1) << "a shown advert is spent";
    EXPECT_FALSE(PrePlayRewardInnerAds::THIS->adIsLoaded());
    ad->WatchToEnd();
    game.engine().Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "over", "close"}));
    EXPECT_NE(game.Last("PrePlayRewardInnerAds"), ad);
    for (const char* line :
         {"请求PrePlayRewardInnerAds", "请求PrePlayRewardInnerAds RewardedInterstitialAd onloaded arg2:",
          "RewardedInterstitialAdOnOnAdDidPresentFullScreenContent e:",
          "请求PrePlayRewardInnerAds RewardedInterstitialAd 获取奖励成功: type:coins amount:1",
          "RewardedInterstitialAdOnOnAdDidDismissFullScreenContent e:"})
        EXPECT_TRUE(log.Contains(line)) << line;
}

TEST(PrePlayRewardInnerAds, NoAdvertDeliveredLeavesItUnloadedAndAFailedShowLoadsTheNext) {
    AdvertGame game(0);
    engine::FakeAd* ad = game.Last("PrePlayRewardInnerAds");
    std::vector<std::string> heard;
    Listen(heard);
    ad->FailToLoad("No fill");
    // Sixty frames pass without a loaded state or a raised list, and the test then requests the
    // next advert itself.
    game.engine().RunFrames(60);
    EXPECT_FALSE(PrePlayRewardInnerAds::THIS->adIsLoaded());
    EXPECT_TRUE(heard.empty());
    PrePlayRewardInnerAds::THIS->RequestRewardAd();
    engine::FakeAd* next = game.Last("PrePlayRewardInnerAds");
    next->Loaded();
    game.engine().Frame();
    PrePlayRewardInnerAds::THIS->ShowAds();
    next->FailToPresent("Internal error");
    game.engine().Frame();
    EXPECT_NE(game.Last("PrePlayRewardInnerAds"), next) << "the spent advert is followed by a new load";
    // The single "loaded" comes from the second advert: the first failed to load, and the failed
    // show raised neither "over" nor "close".
    EXPECT_EQ(heard, std::vector<std::string>{"loaded"}) << "no close: the offer waits for its close button";
}

TEST(PrePlayRewardInnerAds, NotificationsFromAnotherThreadWaitForTheFrame) {
    AdvertGame game(0);
    game.ads().DeliverOnOtherThread(true);
    engine::FakeAd* ad = game.Last("PrePlayRewardInnerAds");
    ad->Loaded();
    // Read before the frame on purpose: the notification has been delivered, but the placement
    // takes it over only in its per-frame step.
    EXPECT_FALSE(PrePlayRewardInnerAds::THIS->adIsLoaded());
    game.engine().Frame();
    EXPECT_TRUE(PrePlayRewardInnerAds::THIS->adIsLoaded());
}

}  // namespace
