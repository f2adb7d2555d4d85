#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/events/SubscriberList.h"
#include "engine/sdk/AdFlag.h"
#include "engine/sdk/AdNetwork.h"

namespace Tavorin::Scripts::Ads {

// What tells one rewarded-video placement apart: its log lines and whether its show asks the
// remote configuration first. An empty text writes no line.
struct RewardedPlacementTexts {
    std::string request;  // after subscribing, before the request is built
    std::string loaded;
    std::string loadFailure;  // followed by the error's message; empty: failures not observed
    std::string show;
    std::string notReady;
    std::string ready;
    bool gated = true;  // the show needs RemoteConfigManager's canShowAds()
    bool reportsClose = true;
};

// The contract every rewarded-video placement keeps: one ad object at a time, loaded on the first
// frame and again after every close, shown on request, and three subscriber lists raised from the
// per-frame step in the order reward, loaded, close. The ad's notifications only note what
// happened, on whatever thread they arrive.
// NOTE: the next advert is requested in the per-frame step that reports the close (before any
// list is raised) rather than inside the closed notification: that notification may come from
// another thread, and the ad object is the frame loop's. Subscribers see the same order.
class RewardedVideoPlacement : public engine::Component {
public:
    std::string AndroidAdsId;
    std::string IosAdsId;  // never read
    std::string testAdsId;
    std::shared_ptr<engine::FullScreenAd> RewardedAd;

    engine::SubscriberList<> adsShowOverEvent;
    engine::SubscriberList<> adsShowLoadedEvent;
    engine::SubscriberList<> adsCloseEvent;

    void RequestRewardAd();
    void ShowReward();
    [[nodiscard]] bool AdsIsLoaded() const { return RewardedAd && RewardedAd->IsLoaded(); }

    void Start() override;
    void Update() override;

protected:
    explicit RewardedVideoPlacement(RewardedPlacementTexts texts) : texts_(std::move(texts)) {}
    // The first frame's work: a request, unless the placement says otherwise.
    virtual void OnFirstFrame() { RequestRewardAd(); }
    // The unit the test switch of TavAdsManager selects.
    [[nodiscard]] std::string SelectedUnit() const;

    bool registered_ = false;
    engine::AdFlag adsShowOver, adsloaded, adsClosed;

private:
    RewardedPlacementTexts texts_;
};

}  // namespace Tavorin::Scripts::Ads
