/*
 * Wraps two placement types in one common link, so a menu can use either in the same way. Each
 * call reads the placement's THIS anew and builds a fresh link, or returns nullopt when there is
 * none.
 */
#include "tavorin/menus/RewardedVideoLink.h"

#include "tavorin/ads/DubbleRewardAd.h"
#include "tavorin/ads/SpinWheelReward.h"

namespace Tavorin::Scripts::Menus {
namespace {

// A placement that is not in the scene leaves its video button unavailable.
std::optional<RewardedVideoLink> LinkOf(auto* placement) {
    if (placement == nullptr) return std::nullopt;
    RewardedVideoLink link;
    link.adsShowOverEvent = &placement->adsShowOverEvent;
    link.adsShowLoadedEvent = &placement->adsShowLoadedEvent;
    link.adsCloseEvent = &placement->adsCloseEvent;
    // Both lambdas keep the raw pointer and do not check it later, so they may be called only
    // while the placement lives.
    link.AdsIsLoaded = [placement] { return placement->AdsIsLoaded(); };
    link.ShowReward = [placement] { placement->ShowReward(); };
    return link;
}

}  // namespace

std::optional<RewardedVideoLink> SpinWheelRewardLink() {
    return LinkOf(Tavorin::Scripts::Ads::SpinWheelReward::THIS);
}

std::optional<RewardedVideoLink> DubbleRewardAdLink() {
    return LinkOf(Tavorin::Scripts::Ads::DubbleRewardAd::THIS);
}

}  // namespace Tavorin::Scripts::Menus
