#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Assets;
}

namespace Zestora::Scripts::Core {

// Development switches read from "Configs/DebugSettings": log switches, autoplay, hotkeys and
// the two time scales (board animations while playing, everything else otherwise).
struct DebugSettings {
    bool BonusCombinesShowLog = false;
    bool DestroyLog = false;
    bool FallingLog = false;
    bool StackTrace = false;
    bool ShowLogImmediately = false;
    bool AI = false;
    int testLevel = 0;
    float TimeScaleUI = 1.0f;
    float TimeScaleItems = 1.0f;
    bool enableHotkeys = false;
    std::string Win = "W";
    std::string Lose = "L";
    std::string Restart = "R";
    std::string SubSwitch = "S";
    std::string Back = "Escape";
    std::string Regen = "G";
    std::string TestLanguage;

    static constexpr const char* kPath = "Configs/DebugSettings";

    // The asset, or the defaults above (with a log line from the loader) when it is missing or bad.
    [[nodiscard]] static DebugSettings Load(engine::Assets& assets);
};

void from_json(const nlohmann::json& j, DebugSettings& s);

}  // namespace Zestora::Scripts::Core
