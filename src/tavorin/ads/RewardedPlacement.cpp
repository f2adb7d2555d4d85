/*
 * Creates the ad object, links its notifications to three flags and turns those flags into new
 * requests and subscriber calls once a frame. Each request replaces RewardedAd, so loading and
 * showing concern only the newest object. Start and Update do nothing until registered_ is set by
 * a derived class.
 */
#include "tavorin/ads/RewardedPlacement.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "tavorin/ads/TavAdsManager.h"
#include "zestora/adsevents/AdsManager.h"
#include "zestora/core/IRemoteConfig.h"

namespace Tavorin::Scripts::Ads {

using engine::Log;

std::string RewardedVideoPlacement::SelectedUnit() const {
    const TavAdsManager* coordinator = TavAdsManager::THIS;
    // With no coordinator the test unit is used; the live unit needs a TavAdsManager with isTest
    // off.
    return !coordinator || coordinator->isTest ? testAdsId : AndroidAdsId;
}

void RewardedVideoPlacement::RequestRewardAd() {
    RewardedAd = engine().services().ads().CreateRewardedAd(SelectedUnit());
    // The handlers capture copies of the flag and the text, not this, so a late notification does
    // not reach into the component.
    RewardedAd->OnAdClosed.Add([closed = adsClosed] { closed.Set(); });
    RewardedAd->OnUserEarnedReward.Add([over = adsShowOver](const engine::AdReward&) { over.Set(); });
    RewardedAd->OnAdLoaded.Add([loaded = adsloaded, line = texts_.loaded] {
        if (!line.empty()) Log(line);
        loaded.Set();
    });
    if (!texts_.loadFailure.empty())
        RewardedAd->OnAdFailedToLoad.Add(
            [line = texts_.loadFailure](const engine::AdError& error) { Log(line + error.message); });
    if (!texts_.request.empty()) Log(texts_.request);
    const auto* manager = Zestora::Scripts::AdsEvents::AdsManager::THIS;
    RewardedAd->LoadAd(engine::AdRequest::ForTestDevice(manager ? manager->testDeviceId : ""));
}

void RewardedVideoPlacement::ShowReward() {
    if (!texts_.show.empty()) Log(texts_.show);
    if (texts_.gated && !Zestora::Scripts::Core::RemoteConfigAllowsAds()) return;
    if (!AdsIsLoaded()) {
        Log(texts_.notReady);
        return;
    }
    Log(texts_.ready);
    RewardedAd->Show();
}

void RewardedVideoPlacement::Start() {
    if (registered_) OnFirstFrame();
}

void RewardedVideoPlacement::Update() {
    if (!registered_) return;
    // Kept in a local because it is needed twice: first for the new request, then for the close
    // list, which is raised last.
    const bool closed = adsClosed.Take();
    if (closed) RequestRewardAd();
    if (adsShowOver.Take()) adsShowOverEvent.Raise();
    if (adsloaded.Take()) adsShowLoadedEvent.Raise();
    if (closed && texts_.reportsClose) adsCloseEvent.Raise();
}

}  // namespace Tavorin::Scripts::Ads
