/*
 * Checks when the interstitial is shown and that the advert step ends with InnerClosed, whether
 * the advert was closed, failed to present, was forbidden or had not loaded. Each case has its own
 * AdsWorld, and the helper brings it to a loaded advert with an empty event list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tavorin/ads/AdsWorld.h"
#include "tavorin/ads/InterstitialAds.h"
#include "zestora/core/PrefKeys.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

using adstest::AdsWorld;
using Tavorin::Scripts::Ads::InterstitialAds;
using Strings = std::vector<std::string>;

// A world whose interstitial has loaded, on level `level`.
void Loaded(AdsWorld& w, int level) {
    w.Build();
    w.engine().prefs().SetInt(PrefKeys::OpenLevel, level);
    w.Last(AdsWorld::kInner).Loaded();
    w.Frame();
    ASSERT_TRUE(InterstitialAds::THIS->isLoaded());
    ASSERT_EQ(w.events, Strings{"InnerLoaded"});
    // InnerLoaded is dropped here so that the tests compare only what follows ShowAds.
    w.events.clear();
}

// Level 3 gives no show and InnerClosed within the call; level 4 gives one show and no event yet,
// since its advert is still open.
TEST(InterstitialAds, SilentUpToLevelThreeShownFromLevelFour) {
    struct Case {
        int level;
        int shows;
        Strings atOnce;
    } cases[] = {{1, 0, {"InnerClosed"}}, {3, 0, {"InnerClosed"}}, {4, 1, {}}, {12, 1, {}}};
    for (const Case& c : cases) {
        AdsWorld w;
        Loaded(w, c.level);
        engine::FakeAd& ad = w.Last(AdsWorld::kInner);
        InterstitialAds::THIS->ShowAds();
        EXPECT_EQ(ad.shows, c.shows) << "level " << c.level;
        EXPECT_EQ(w.events, c.atOnce) << "level " << c.level;
    }
}

TEST(InterstitialAds, ShownAdvertReportsInnerClosedInTheFrameAfterItsClose) {
    AdsWorld w;
    Loaded(w, 4);
    engine::FakeAd& ad = w.Last(AdsWorld::kInner);
    InterstitialAds::THIS->ShowAds();
    w.ads().DeliverOnOtherThread(true);
    ad.CloseEarly();
    EXPECT_TRUE(w.events.empty()) << "the bus is the frame loop's";
    w.Frame();
    EXPECT_EQ(w.events, Strings{"InnerClosed"});
    EXPECT_EQ(w.ads().CountFor(AdsWorld::kInner), 2) << "the next one is requested";
}

TEST(InterstitialAds, AShowThatFailsStillEndsTheAdvertStep) {
    AdsWorld w;
    Loaded(w, 5);
    InterstitialAds::THIS->ShowAds();
    w.Last(AdsWorld::kInner).FailToPresent("screen busy");
    w.Frame();
    EXPECT_EQ(w.events, Strings{"InnerClosed"});
}

TEST(InterstitialAds, RemoteConfigurationForbiddingSkipsTheAdvertButLoadsTheNext) {
    AdsWorld w;
    Loaded(w, 6);
    w.gate().allow = false;
    engine::FakeAd& ad = w.Last(AdsWorld::kInner);
    InterstitialAds::THIS->ShowAds();
    EXPECT_EQ(ad.shows, 0);
    // No frame has run since ShowAds, so both the event and the second request came from the call
    // itself.
    EXPECT_EQ(w.events, Strings{"InnerClosed"});
    EXPECT_EQ(w.ads().CountFor(AdsWorld::kInner), 2);
}

TEST(InterstitialAds, NotLoadedEndsAtOnce) {
    AdsWorld w;
    w.Build();
    // Level 8 would allow a show, so the advert that has not loaded is what ends the step.
    w.engine().prefs().SetInt(PrefKeys::OpenLevel, 8);
    InterstitialAds::THIS->ShowAds();
    EXPECT_EQ(w.events, Strings{"InnerClosed"});
}

}  // namespace
