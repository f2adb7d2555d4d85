#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/RunStatics.h"
#include "engine/events/Subscription.h"
#include "engine/sdk/AdFlag.h"
#include "engine/sdk/AdNetwork.h"
#include "zestora/core/IInterstitial.h"

namespace Tavorin::Scripts::Ads {

// The full-screen advert between a level's end and its win or loss screen. Silent on levels 1 to
// 3, after ad removal and while the remote configuration forbids adverts. It speaks to the game
// flow on the named-event bus: "InnerLoaded" when one has loaded, "InnerClosed" when the advert
// step is over, shown or not. One for the whole run.
class InterstitialAds : public engine::Component, public Zestora::Scripts::Core::IInterstitial {
public:
    static inline InterstitialAds* THIS = nullptr;
    static constexpr int kSilentUpToLevel = 3;

    std::string AndroidAdsId;  // used in test mode too
    std::string IosAdsId;      // never read
    std::string testAdsId;     // never read
    std::shared_ptr<engine::FullScreenAd> inner;
    engine::AdRequest adRequest;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void RequestAd();
    void ShowAds() override;
    [[nodiscard]] bool isLoaded() override { return inner && inner->IsLoaded(); }
    void OnMapAdsCheck();
    void VideoClosed();

    void HandleRewardBasedVideoLoaded();
    void HandleInterstitialFailedToLoad(const engine::AdError& error);
    void HandleRewardBasedVideoClosed();

private:
    void Subscribe();
    void Unsubscribe();
    [[nodiscard]] bool AdsRemoved();

    bool registered_ = false;
    engine::AdFlag loaded_, closed_;
    engine::Subscription onLoaded_, onFailed_, onClosed_;

    static inline const engine::RunStatics::Hook statics_{"InterstitialAds", THIS};
};

}  // namespace Tavorin::Scripts::Ads
