#pragma once
#include <nlohmann/json.hpp>

namespace engine {

class Assets;

// How the desktop build's house adverts behave: the "network" object of "Configs/Ads".
struct LocalAdSettings {
    double fill = 1.0;              // share of loads that deliver an advert, 0 to 1
    double loadDelaySeconds = 1.0;  // from a load request to its answer
    double videoSeconds = 15.0;     // a rewarded video plays this long before its reward
    double interstitialCloseAfterSeconds = 3.0;
    double bannerRetrySeconds = 5.0;  // a banner load without fill is asked again after this

    static constexpr const char* kPath = "Configs/Ads";

    // Values out of range fall back to the defaults above with a log line.
    [[nodiscard]] static LocalAdSettings Load(Assets& assets);
};

void from_json(const nlohmann::json& j, LocalAdSettings& s);

}  // namespace engine
