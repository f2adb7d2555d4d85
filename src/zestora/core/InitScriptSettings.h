#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace Zestora::Scripts::Core {

// The wallet's tunable values, read from "Configs/InitScript"; a missing key keeps its value here.
struct InitScriptSettings {
    int CapOfLife = 5;
    float TotalTimeForRestLifeHours = 0;
    float TotalTimeForRestLifeMin = 15;
    float TotalTimeForRestLifeSec = 60;
    int FirstGems = 20;
    int ShowRateEvery = 0;
    std::string RateURL;
    std::string RateURLIOS;
    int rewardedGems = 5;
    bool losingLifeEveryGame = false;
    int WinRebateCoin = 0;
};

// The wallet's values when the configuration gives none; the wallet starts from these too.
inline const InitScriptSettings kInitScriptDefaults{};

void from_json(const nlohmann::json& j, InitScriptSettings& s);

}  // namespace Zestora::Scripts::Core
