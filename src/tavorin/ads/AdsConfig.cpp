/*
 * Reads the ad settings from a JSON asset into an AdsConfig and looks up ad units by placement
 * name. Load checks the type of each part before reading it, so a missing or mistyped entry keeps
 * its default and the rest is still read.
 */
#include "tavorin/ads/AdsConfig.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

namespace Tavorin::Scripts::Ads {
namespace {

std::string Text(const nlohmann::json& j, const char* key, const std::string& fallback) {
    // Calling get on a non-string value would throw, so the type is tested first and the fallback
    // is used instead.
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace

AdsConfig AdsConfig::Load(engine::Assets& assets) {
    AdsConfig c;
    const std::optional<nlohmann::json> json = assets.LoadJson(kPath);
    if (!json || !json->is_object()) {
        engine::Log(std::string("AdsConfig: ") + kPath + " is missing or not an object, no ad units set");
        return c;
    }
    if (const auto it = json->find("isTest"); it != json->end() && it->is_boolean())
        c.isTest = it->get<bool>();
    c.testDeviceId = Text(*json, "testDeviceId", "");
    if (const auto it = json->find("placements"); it != json->end() && it->is_object()) {
        for (const auto& [name, units] : it->items()) {
            // A placement that is not an object is left out, and Units then treats it like an
            // unknown name.
            if (!units.is_object()) continue;
            c.placements[name] = {Text(units, "AndroidAdsId", ""), Text(units, "IosAdsId", ""),
                                  Text(units, "testAdsId", "")};
        }
    }
    if (const auto it = json->find("AdsManager"); it != json->end() && it->is_object()) {
        c.androidBannerAdId = Text(*it, "androidBannerAdId", "");
        c.androidRewardedAdId = Text(*it, "androidRewardedAdId", "");
        c.iosBannerAdId = Text(*it, "iosBannerAdId", "");
        c.iosRewardedAdId = Text(*it, "iosRewardedAdId", "");
    }
    return c;
}

AdUnits AdsConfig::Units(std::string_view placement) const {
    const auto it = placements.find(placement);
    // Returns a copy, so an unknown placement can be answered with a default AdUnits.
    return it == placements.end() ? AdUnits{} : it->second;
}

}  // namespace Tavorin::Scripts::Ads
