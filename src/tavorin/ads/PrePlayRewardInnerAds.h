#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/RunStatics.h"
#include "engine/events/SubscriberList.h"
#include "engine/sdk/AdFlag.h"
#include "engine/sdk/AdNetwork.h"

namespace Tavorin::Scripts::Ads {

// The rewarded interstitial of the pre-play offer: an advert that starts by itself after the
// offer's countdown and still pays a reward when watched to the end. One for the whole run; it
// loads on its first frame and again after every dismissal. Its lists are raised from the
// per-frame step in the order loaded, reward, close.
// NOTE: the network's notifications may come from any thread, so they only note what happened;
// taking over the delivered ad and starting the next load happen in the per-frame step.
class PrePlayRewardInnerAds : public engine::Component {
public:
    static inline PrePlayRewardInnerAds* THIS = nullptr;

    std::string AndroidAdsId;
    std::string IosAdsId;  // never read
    std::string testAdsId;
    // The ad delivered by the last completed load (none after a failed one).
    std::shared_ptr<engine::FullScreenAd> _rewardedInterstitialAd;
    // A delivered ad has not been shown yet.
    bool adsIsLoaded = false;

    engine::SubscriberList<> adsShowOverEvent;
    engine::SubscriberList<> adsShowLoadedEvent;
    engine::SubscriberList<> adsCloseEvent;

    void RequestRewardAd();
    // Shows the delivered ad when it has not been shown yet; the remote configuration is the
    // opener's business.
    void ShowAds();
    [[nodiscard]] bool adIsLoaded() const { return _rewardedInterstitialAd && adsIsLoaded; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnLoad();
    void Subscribe(engine::FullScreenAd& ad);

    bool registered_ = false;
    std::shared_ptr<engine::FullScreenAd> loading_;
    engine::AdFlag adsShowOver, adsloaded, adsClosed, loadFailed, presentFailed;

    static inline const engine::RunStatics::Hook statics_{"PrePlayRewardInnerAds", THIS};
};

}  // namespace Tavorin::Scripts::Ads
