#pragma once
#include "engine/core/RunStatics.h"
#include "tavorin/ads/RewardedPlacement.h"

namespace Tavorin::Scripts::Ads {

// The video that pays the bonus wheel's second to fifth spin of a day: shown only while the
// remote configuration allows adverts; its listeners turn the wheel's button into the watch
// button (loaded), start the paid spin (reward) and refresh the panel (close).
class SpinWheelReward : public RewardedVideoPlacement {
public:
    static inline SpinWheelReward* THIS = nullptr;

    SpinWheelReward();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline const engine::RunStatics::Hook statics_{"SpinWheelReward", THIS};
};

}  // namespace Tavorin::Scripts::Ads
