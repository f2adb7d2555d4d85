/*
 * Runs a cycle of request, load, show and request again for one rewarded advert. Handlers on the
 * advert only set flags; Update turns them into state changes and raised lists. Two pointers keep
 * the stages apart: loading_ is the advert last requested, _rewardedInterstitialAd the one taken
 * over for showing, so a new request does not disturb the delivered one.
 */
#include "tavorin/ads/PrePlayRewardInnerAds.h"

#include <sstream>

#include "engine/Engine.h"
#include "engine/core/PersistentInstance.h"
#include "engine/log/Log.h"
#include "tavorin/ads/TavAdsManager.h"
#include "zestora/adsevents/AdsManager.h"

namespace Tavorin::Scripts::Ads {

using engine::Log;

void PrePlayRewardInnerAds::Awake() {
    registered_ = engine::RegisterPersistent(THIS, *this);
}

void PrePlayRewardInnerAds::OnDestroy() {
    if (registered_) engine::UnregisterPersistent(THIS, *this);
}

void PrePlayRewardInnerAds::Start() {
    if (registered_) RequestRewardAd();
}

void PrePlayRewardInnerAds::RequestRewardAd() {
    const TavAdsManager* coordinator = TavAdsManager::THIS;
    // The test unit is also used while no TavAdsManager exists.
    const std::string unit = !coordinator || coordinator->isTest ? testAdsId : AndroidAdsId;
    const auto* manager = Zestora::Scripts::AdsEvents::AdsManager::THIS;
    loading_ = engine().services().ads().CreateRewardedInterstitialAd(unit);
    // Subscribing comes before the load, so an answer that arrives at once is heard.
    Subscribe(*loading_);
    loading_->LoadAd(engine::AdRequest::ForTestDevice(manager ? manager->testDeviceId : ""));
    Log("请求PrePlayRewardInnerAds");
}

// The handlers hold the flags they set and not this component, so a late notification does not
// reach into a destroyed one.
void PrePlayRewardInnerAds::Subscribe(engine::FullScreenAd& ad) {
    ad.OnAdLoaded.Add([loaded = adsloaded] {
        Log("请求PrePlayRewardInnerAds RewardedInterstitialAd onloaded arg2:");
        loaded.Set();
    });
    ad.OnAdFailedToLoad.Add([failed = loadFailed](const engine::AdError&) { failed.Set(); });
    ad.OnAdPresented.Add([] { Log("RewardedInterstitialAdOnOnAdDidPresentFullScreenContent e:"); });
    ad.OnAdDismissed.Add([closed = adsClosed] {
        Log("RewardedInterstitialAdOnOnAdDidDismissFullScreenContent e:");
        closed.Set();
    });
    ad.OnAdFailedToPresent.Add([failed = presentFailed](const engine::AdError& error) {
        Log("RewardedInterstitialAdOnOnAdFailedToPresentFullScreenContent e:" + error.message);
        failed.Set();
    });
    ad.OnUserEarnedReward.Add([over = adsShowOver](const engine::AdReward& reward) {
        std::ostringstream amount;
        amount << reward.amount;
        Log("请求PrePlayRewardInnerAds RewardedInterstitialAd 获取奖励成功: type:" + reward.type +
            " amount:" + amount.str());
        over.Set();
    });
}

void PrePlayRewardInnerAds::ShowAds() {
    if (!adIsLoaded()) return;
    // Cleared before showing, so a second call for the same advert returns at the guard.
    adsIsLoaded = false;
    _rewardedInterstitialAd->Show();
}

// Only looks at the loaded flag when the load is good and leaves it set, because Update takes it
// afterwards to raise the event. If the advert now loading is not ready, the flag is cleared and
// no event follows.
void PrePlayRewardInnerAds::OnLoad() {
    if (loadFailed.Take()) _rewardedInterstitialAd.reset();
    if (!adsloaded.IsSet()) return;
    if (!loading_ || !loading_->IsLoaded()) {
        adsloaded.Clear();
        return;
    }
    _rewardedInterstitialAd = loading_;
    adsIsLoaded = true;
}

// NOTE: an advert that could not be shown is spent all the same; the next one is requested at
// once, or the offer would never come back in this run.
void PrePlayRewardInnerAds::Update() {
    if (!registered_) return;
    // Runs before the lists are raised, so listeners to the loaded event already find adIsLoaded()
    // true.
    OnLoad();
    if (presentFailed.Take()) RequestRewardAd();
    if (adsloaded.Take()) adsShowLoadedEvent.Raise();
    if (adsShowOver.Take()) adsShowOverEvent.Raise();
    if (adsClosed.Take()) {
        RequestRewardAd();
        adsCloseEvent.Raise();
    }
}

}  // namespace Tavorin::Scripts::Ads
