#include "tavorin/menus/RewardedVideoLink.h"

// NOTE: the placements are a part of the game of their own; a build without them still has the
// wheel's free spin and the single reward, and their video buttons stay unavailable.
#if __has_include("tavorin/ads/SpinWheelReward.h")
#include "tavorin/ads/SpinWheelReward.h"
#define TAVORIN_SPIN_WHEEL_REWARD 1
#endif
#if __has_include("tavorin/ads/DubbleRewardAd.h")
#include "tavorin/ads/DubbleRewardAd.h"
#define TAVORIN_DUBBLE_REWARD_AD 1
#endif

namespace Tavorin::Scripts::Menus {
namespace {

[[maybe_unused]] std::optional<RewardedVideoLink> LinkOf(auto* placement) {
    if (placement == nullptr) return std::nullopt;
    RewardedVideoLink link;
    link.adsShowOverEvent = &placement->adsShowOverEvent;
    link.adsShowLoadedEvent = &placement->adsShowLoadedEvent;
    if constexpr (requires { placement->adsCloseEvent; }) link.adsCloseEvent = &placement->adsCloseEvent;
    link.AdsIsLoaded = [placement] { return placement->AdsIsLoaded(); };
    link.ShowReward = [placement] { placement->ShowReward(); };
    return link;
}

}  // namespace

std::optional<RewardedVideoLink> SpinWheelRewardLink() {
#ifdef TAVORIN_SPIN_WHEEL_REWARD
    return LinkOf(Tavorin::Scripts::Ads::SpinWheelReward::THIS);
#else
    return std::nullopt;
#endif
}

std::optional<RewardedVideoLink> DubbleRewardAdLink() {
#ifdef TAVORIN_DUBBLE_REWARD_AD
    return LinkOf(Tavorin::Scripts::Ads::DubbleRewardAd::THIS);
#else
    return std::nullopt;
#endif
}

}  // namespace Tavorin::Scripts::Menus
