#pragma once
#include "engine/core/Component.h"
#include "engine/core/RunStatics.h"
#include "zestora/core/IAdsCoordinator.h"

namespace Tavorin::Scripts::Ads {

// The ad coordinator: the test switch that picks the rewarded placements' units, the remove-ads
// purchase, and the two checks the game flow runs on the map and at a level's start to keep the
// important adverts loaded. One for the whole run.
class TavAdsManager : public engine::Component, public Zestora::Scripts::Core::IAdsCoordinator {
public:
    static inline TavAdsManager* THIS = nullptr;

    bool isTest = true;

    void Awake() override;
    void OnDestroy() override;

    // Stores "shop_remove_ads" = 1 and takes the banner away.
    void NoAds();
    void OnMapAdsCheck() override;
    void OnGamingAdsCheck() override;

private:
    bool registered_ = false;

    static inline const engine::RunStatics::Hook statics_{"TavAdsManager", THIS};
};

}  // namespace Tavorin::Scripts::Ads
