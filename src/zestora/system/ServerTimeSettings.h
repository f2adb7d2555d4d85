#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Assets;
}

namespace Zestora::Scripts::System {

// Deployment settings of the time source, read from "Configs/ServerTimeSettings". No endpoint
// means the device time is used.
struct ServerTimeSettings {
    std::string endpoint;
    // A date text is a few dozen bytes; anything much longer is not an answer we can use.
    int maxAnswerBytes = 1024;
    float timeoutSeconds = 5.0f;
    // Replaces the fetched time inside the development editor.
    std::string TestDate;

    static constexpr const char* kPath = "Configs/ServerTimeSettings";

    // The asset, or the defaults above (with a log line) when it is missing, malformed or out of range.
    [[nodiscard]] static ServerTimeSettings Load(engine::Assets& assets);
};

void from_json(const nlohmann::json& j, ServerTimeSettings& s);

}  // namespace Zestora::Scripts::System
