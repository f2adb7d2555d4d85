#pragma once
#include "engine/core/RunStatics.h"
#include "tavorin/ads/RewardedPlacement.h"

// The continue video of a failed level: a rewarded placement that shows whatever the remote
// configuration says, and that the level start asks to keep loaded.
class FailGoOnReward : public Tavorin::Scripts::Ads::RewardedVideoPlacement {
public:
    static inline FailGoOnReward* THIS = nullptr;

    FailGoOnReward();

    void Awake() override;
    void OnDestroy() override;

    // Requests a new video when none is loaded (one still loading is replaced).
    void OnGamingAdsCheck();

protected:
    void OnFirstFrame() override;

private:
    static inline const engine::RunStatics::Hook statics_{"FailGoOnReward", THIS};
};
