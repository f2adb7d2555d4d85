/*
 * Configures the continue video as an ungated placement and requests a replacement when the
 * level-start check finds none loaded. That check can run before the first frame, so OnFirstFrame
 * first looks for a loaded advert and makes a request only if there is none.
 */
#include "tavorin/common/FailGoOnReward.h"

#include "engine/core/PersistentInstance.h"
#include "engine/log/Log.h"

FailGoOnReward::FailGoOnReward()
    : RewardedVideoPlacement({.request = "请求FailGoOnReward",
                              .loaded = "FailGoOnReward HandleRewardBasedVideoLoaded",
                              .loadFailure = "FailGoOnReward OnAdFailedToLoad:",
                              .show = "FailGoOnReward 展示激励视频 ShowReward ",
                              .notReady = "FailGoOnReward 激励视频没有准备好！",
                              .ready = "FailGoOnReward 激励视准备好了！！",
                              .gated = false,
                              .reportsClose = true}) {}

void FailGoOnReward::Awake() {
    registered_ = engine::RegisterPersistent(THIS, *this);
}

void FailGoOnReward::OnDestroy() {
    // Only the copy that won the registration may give it up.
    if (registered_) engine::UnregisterPersistent(THIS, *this);
}

void FailGoOnReward::OnGamingAdsCheck() {
    if (!AdsIsLoaded()) RequestRewardAd();
}

void FailGoOnReward::OnFirstFrame() {
    if (AdsIsLoaded()) {
        engine::Log("FailGoOnReward已经加载了，无需重复加载");
        // No new request is made on this path, so listeners are told directly that a video is
        // available.
        adsShowLoadedEvent.Raise();
        return;
    }
    engine::Log("FailGoOnReward不存在，请求！");
    RequestRewardAd();
}
