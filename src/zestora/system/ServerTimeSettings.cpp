/*
 * Loads the time source's settings and puts the default in place of a number outside its range, so
 * ServerTime can build its request limits without checking them again.
 */
#include "zestora/system/ServerTimeSettings.h"

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

namespace Zestora::Scripts::System {

void from_json(const nlohmann::json& j, ServerTimeSettings& s) {
    engine::Field(j, "endpoint", s.endpoint);
    engine::Field(j, "maxAnswerBytes", s.maxAnswerBytes);
    engine::Field(j, "timeoutSeconds", s.timeoutSeconds);
    engine::Field(j, "TestDate", s.TestDate);
}

ServerTimeSettings ServerTimeSettings::Load(engine::Assets& assets) {
    ServerTimeSettings settings = assets.Load<ServerTimeSettings>(kPath).value_or(ServerTimeSettings{});
    const ServerTimeSettings defaults;
    // Both bounds are allowed: 65536 stays, 65537 becomes 1024.
    if (settings.maxAnswerBytes < 16 || settings.maxAnswerBytes > 64 * 1024) {
        engine::Log(std::string(kPath) + ": maxAnswerBytes out of range, using " +
                    std::to_string(defaults.maxAnswerBytes));
        settings.maxAnswerBytes = defaults.maxAnswerBytes;
    }
    // The test is negated so that NaN, which fails both comparisons, also falls back to the
    // default.
    if (!(settings.timeoutSeconds >= 0.1f && settings.timeoutSeconds <= 60.0f)) {
        engine::Log(std::string(kPath) + ": timeoutSeconds out of range, using 5");
        settings.timeoutSeconds = defaults.timeoutSeconds;
    }
    return settings;
}

}  // namespace Zestora::Scripts::System
