/*
 * Configures the bonus wheel's rewarded placement with its log texts and ties it to the single
 * THIS slot, leaving loading, showing and event raising to the base class.
 */
#include "tavorin/ads/SpinWheelReward.h"

#include "engine/core/PersistentInstance.h"

namespace Tavorin::Scripts::Ads {

SpinWheelReward::SpinWheelReward()
    : RewardedVideoPlacement({.request = "",
                              .loaded = "激励视频 :SpinWheelRewardHandleRewardBasedVideoLoaded",
                              .loadFailure = "转盘视频加载失败：",
                              .show = "展示激励视频 ShowReward SpinWheelReward",
                              .notReady = "激励视频没有准备好！！ SpinWheelReward",
                              .ready = "激励视准备好了！！ SpinWheelReward",
                              .gated = true,
                              .reportsClose = true}) {}

void SpinWheelReward::Awake() {
    // If registration is refused, the base's Start and Update stay idle for this copy and
    // OnDestroy leaves the slot alone.
    registered_ = engine::RegisterPersistent(THIS, *this);
}

void SpinWheelReward::OnDestroy() {
    if (registered_) engine::UnregisterPersistent(THIS, *this);
}

}  // namespace Tavorin::Scripts::Ads
