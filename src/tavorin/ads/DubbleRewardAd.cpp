/*
 * Keeps one shared instance of the doubling advert: Awake offers this component to the persistent
 * registry under THIS, and OnDestroy takes it out again.
 */
#include "tavorin/ads/DubbleRewardAd.h"

#include "engine/core/PersistentInstance.h"

namespace Tavorin::Scripts::Ads {

DubbleRewardAd::DubbleRewardAd()
    : RewardedVideoPlacement({.request = "",
                              .loaded = "激励视频 :DubbleRewardAdHandleRewardBasedVideoLoaded",
                              .loadFailure = "",
                              .show = "展示激励视频 ShowReward DubbleRewardAd",
                              .notReady = "激励视频没有准备好！！DubbleRewardAd",
                              .ready = "激励视准备好了！！DubbleRewardAd",
                              .gated = true,
                              .reportsClose = false}) {}

void DubbleRewardAd::Awake() {
    registered_ = engine::RegisterPersistent(THIS, *this);
}

// Only an instance whose registration succeeded withdraws, so destroying one that was turned down
// leaves THIS as it is.
void DubbleRewardAd::OnDestroy() {
    if (registered_) engine::UnregisterPersistent(THIS, *this);
}

}  // namespace Tavorin::Scripts::Ads
