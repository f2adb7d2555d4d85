/*
 * Reads the timing and fill settings of the local ad network from the "network" object of a JSON
 * asset. Load falls back in steps: a missing or mistyped object gives all defaults, while a number
 * out of range loses only its own value.
 */
#include "engine/sdk/LocalAdSettings.h"

#include <cmath>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Both bounds are allowed. A bad value is replaced, not clamped: a fill of 1.5 becomes the
// default, not 1.
void Checked(double& value, double low, double high, double fallback, const char* name) {
    if (std::isfinite(value) && value >= low && value <= high) return;
    Log(std::string("LocalAdSettings: ") + LocalAdSettings::kPath + " network." + name +
        " out of range, using " + std::to_string(fallback));
    value = fallback;
}

}  // namespace

// A missing key takes its default; a value of the wrong type throws, and Load catches it.
void from_json(const nlohmann::json& j, LocalAdSettings& s) {
    const LocalAdSettings d;
    s.fill = j.value("fill", d.fill);
    s.loadDelaySeconds = j.value("loadDelaySeconds", d.loadDelaySeconds);
    s.videoSeconds = j.value("videoSeconds", d.videoSeconds);
    s.interstitialCloseAfterSeconds =
        j.value("interstitialCloseAfterSeconds", d.interstitialCloseAfterSeconds);
    s.bannerRetrySeconds = j.value("bannerRetrySeconds", d.bannerRetrySeconds);
}

LocalAdSettings LocalAdSettings::Load(Assets& assets) {
    const std::optional<nlohmann::json> json = assets.LoadJson(kPath);
    LocalAdSettings s;
    // The order matters: reading a missing key from a const JSON object is undefined, so contains
    // is asked first.
    if (!json || !json->is_object() || !json->contains("network") || !(*json)["network"].is_object()) {
        Log(std::string("LocalAdSettings: ") + kPath + " has no network object, using the defaults");
        return s;
    }
    try {
        s = (*json)["network"].get<LocalAdSettings>();
    } catch (const nlohmann::json::exception& e) {
        Log(std::string("LocalAdSettings: ") + kPath + " network: " + e.what() + ", using the defaults");
        return LocalAdSettings{};
    }
    const LocalAdSettings d;
    Checked(s.fill, 0, 1, d.fill, "fill");
    Checked(s.loadDelaySeconds, 0, 60, d.loadDelaySeconds, "loadDelaySeconds");
    Checked(s.videoSeconds, 1, 120, d.videoSeconds, "videoSeconds");
    Checked(s.interstitialCloseAfterSeconds, 0, 60, d.interstitialCloseAfterSeconds,
            "interstitialCloseAfterSeconds");
    // An unfilled banner queues itself again after this delay, so the lower bound of 1 keeps it
    // from asking on every Pump.
    Checked(s.bannerRetrySeconds, 1, 600, d.bannerRetrySeconds, "bannerRetrySeconds");
    return s;
}

}  // namespace engine
