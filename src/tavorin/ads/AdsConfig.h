#pragma once
#include <map>
#include <string>
#include <string_view>

namespace engine {
class Assets;
}

namespace Tavorin::Scripts::Ads {

// The ad unit identifiers of one placement.
struct AdUnits {
    std::string AndroidAdsId;
    std::string IosAdsId;
    std::string testAdsId;
};

// The advertising settings of "Configs/Ads" that the scenes give their placements: the test
// switch, the test device and every placement's unit identifiers (the house network's own part,
// "network", is read by the engine).
struct AdsConfig {
    bool isTest = true;
    std::string testDeviceId;
    std::map<std::string, AdUnits, std::less<>> placements;
    std::string androidBannerAdId, androidRewardedAdId, iosBannerAdId, iosRewardedAdId;

    static constexpr const char* kPath = "Configs/Ads";

    // Missing or broken settings leave the built-in defaults, with a log line.
    [[nodiscard]] static AdsConfig Load(engine::Assets& assets);
    [[nodiscard]] AdUnits Units(std::string_view placement) const;
};

}  // namespace Tavorin::Scripts::Ads
