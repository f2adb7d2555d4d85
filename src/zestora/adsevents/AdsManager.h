#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/RunStatics.h"
#include "engine/events/SubscriberList.h"
#include "engine/events/Subscription.h"
#include "engine/sdk/AdFlag.h"
#include "engine/sdk/AdNetwork.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/core/RewardsType.h"

namespace Zestora::Scripts::AdsEvents {

// The framework's ad manager: the banner at the bottom of the screen once the remote
// configuration allows adverts (never after ad removal), the life video of the life shop, and the
// test device every ad request of the game names. One for the whole run.
class AdsManager : public engine::Component {
public:
    static inline AdsManager* THIS = nullptr;
    // The preference the remove-ads purchase sets to 1.
    static constexpr const char* kRemoveAdsKey = Core::PrefKeys::ShopRemoveAds;
    static constexpr const char* kDefaultTestDeviceId = "5C7E0A93D14B86F2A7E93C0D1B46F825";

    std::shared_ptr<engine::BannerView> bannerView;  // stays set after CloseAds
    std::shared_ptr<engine::FullScreenAd> rewardBasedVideo;
    std::string androidBannerAdId = "house-7318/1001";
    std::string androidRewardedAdId = "house-7318/1002";
    std::string iosBannerAdId = "house-7318/1101";
    std::string iosRewardedAdId = "house-7318/1102";
    std::string testDeviceId;
    bool addOneLife = false;

    // Raised in the frame loop when a life video asked for ends without its reward: it was not
    // allowed, not loaded, could not be shown or was closed early.
    engine::SubscriberList<> OnVideoEndedWithoutReward;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void RequestBanner();
    void CloseAds();
    void RequestRewardBasedVideo();
    void ShowReward(Core::RewardsType adType);
    void UserOptToWatchAd();
    void HandleRewardBasedVideoRewarded(const engine::AdReward& reward);
    void HandleRewardBasedVideoClosed();
    void OnMapAdsCheck();
    [[nodiscard]] bool lifeVideoLoaded() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

private:
    [[nodiscard]] engine::AdRequest Request() const;
    void SubscribeBanner();
    void TakeVideoNotes();
    void EndWithoutReward();

    bool registered_ = false;
    bool waitingForVideo_ = false;  // a life video was asked for and has not ended yet
    bool rewardedThisShow_ = false;
    engine::Subscription notAuditSubscription_;
    engine::AdFlag videoRewarded_, videoClosed_, bannerLoaded_;

    static inline const engine::RunStatics::Hook statics_{"AdsManager", THIS};
};

}  // namespace Zestora::Scripts::AdsEvents
