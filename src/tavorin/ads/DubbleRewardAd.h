#pragma once
#include "engine/core/RunStatics.h"
#include "tavorin/ads/RewardedPlacement.h"

namespace Tavorin::Scripts::Ads {

// The video that doubles the reward of the general reward panel: shown only while the remote
// configuration allows adverts. It reports the reward and each finished load, never a close (a
// video closed early leaves the panel's single reward as it is); the panel reads `RewardedAd`
// itself when its show animation ends.
class DubbleRewardAd : public RewardedVideoPlacement {
public:
    static inline DubbleRewardAd* THIS = nullptr;

    DubbleRewardAd();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline const engine::RunStatics::Hook statics_{"DubbleRewardAd", THIS};
};

}  // namespace Tavorin::Scripts::Ads
