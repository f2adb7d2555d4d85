/*
 * Runs the advert checks of the map and the game, and the switch that removes adverts, against the
 * adverts recorded by AdsWorld. Each test builds a world, acts through the managers' static THIS
 * pointers and then counts what was requested, shown or destroyed. The removal is checked twice:
 * within a running game, and at a start where the preference is already set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tavorin/ads/AdsWorld.h"
#include "tavorin/ads/InterstitialAds.h"
#include "tavorin/ads/TavAdsManager.h"
#include "tavorin/common/FailGoOnReward.h"
#include "zestora/adsevents/AdsManager.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/PrefKeys.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

using adstest::AdsWorld;
using Tavorin::Scripts::Ads::InterstitialAds;
using Tavorin::Scripts::Ads::TavAdsManager;
using Zestora::Scripts::AdsEvents::AdsManager;

TEST(TavAdsManager, WithoutNetworkTheChecksStartNothing) {
    AdsWorld w;
    w.Build();
    w.engine().net().SetReachabilityOverride(engine::Reachability::NotReachable);
    // Build itself has already requested adverts, so the checks are compared with this count and
    // not with zero.
    const std::size_t adverts = w.ads().ads.size();
    TavAdsManager::THIS->OnMapAdsCheck();
    TavAdsManager::THIS->OnGamingAdsCheck();
    EXPECT_EQ(w.ads().ads.size(), adverts);
    EXPECT_EQ(w.gate().mapChecks, 0);
}

TEST(TavAdsManager, WithNetworkTheChecksReloadWhatIsNotLoaded) {
    AdsWorld w;
    w.Build();
    w.Last(AdsWorld::kLifeVideo).Loaded();
    TavAdsManager::THIS->OnMapAdsCheck();
    EXPECT_EQ(w.gate().mapChecks, 1);
    EXPECT_EQ(w.ads().CountFor(AdsWorld::kLifeVideo), 1) << "a loaded life video is kept";
    // One request from Build plus one from the check, since the interstitial had not loaded by
    // then.
    EXPECT_EQ(w.ads().CountFor(AdsWorld::kInner), 2);
    TavAdsManager::THIS->OnGamingAdsCheck();
    EXPECT_EQ(w.ads().CountFor(AdsWorld::kFailTest), 2);
}

TEST(TavAdsManager, NoAdsStopsInterstitialsAndTakesTheBannerAwayForGood) {
    AdsWorld w;
    w.Build();
    w.gate().allowed.Raise();
    ASSERT_EQ(w.ads().banners.size(), 1u);
    w.ads().banners[0]->NotifyLoaded();
    w.Last(AdsWorld::kInner).Loaded();
    w.Frame();
    // The purchase of the remove-ads pack.
    Zestora::Scripts::Core::InitScript::services.NoAds();
    EXPECT_EQ(w.engine().prefs().GetInt(PrefKeys::ShopRemoveAds, 0), 1);
    EXPECT_TRUE(w.ads().banners[0]->IsDestroyed());
    w.gate().allowed.Raise();
    EXPECT_EQ(w.ads().banners.size(), 1u) << "no second banner in this run";
    w.engine().prefs().SetInt(PrefKeys::OpenLevel, 9);
    // Cleared so that the one entry expected below can only come from ShowAds.
    w.events.clear();
    InterstitialAds::THIS->ShowAds();
    EXPECT_EQ(w.Last(AdsWorld::kInner).shows, 0);
    // The closing is reported although nothing was shown, so a listener that waits for it still
    // goes on.
    EXPECT_EQ(w.events, std::vector<std::string>{"InnerClosed"});
    EXPECT_EQ(w.ads().CountFor(AdsWorld::kInner), 1) << "none requested after the removal";
    EXPECT_EQ(InterstitialAds::THIS->inner, nullptr);
    // Rewarded videos keep working.
    w.Last(AdsWorld::kFailTest).Loaded();
    FailGoOnReward::THIS->ShowReward();
    EXPECT_EQ(w.Last(AdsWorld::kFailTest).shows, 1);
}

TEST(TavAdsManager, AfterARestartRemovedAdvertsStayAway) {
    AdsWorld w;
    // Set before Build, so that the managers find the removal already stored when they start.
    w.engine().prefs().SetInt(PrefKeys::ShopRemoveAds, 1);
    w.Build();
    w.gate().allowed.Raise();
    TavAdsManager::THIS->OnMapAdsCheck();
    EXPECT_TRUE(w.ads().banners.empty());
    // The same map check raises this count to 2 when adverts have not been removed.
    EXPECT_EQ(w.ads().CountFor(AdsWorld::kInner), 0);
    EXPECT_EQ(AdsManager::THIS->bannerView, nullptr);
}

}  // namespace
