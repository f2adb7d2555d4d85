/*
 * Fills the wallet's settings from a JSON object whose keys are spelled like the members.
 */
#include "zestora/core/InitScriptSettings.h"

#include "engine/assets/AssetFields.h"

namespace Zestora::Scripts::Core {

// Must stay in the namespace of InitScriptSettings, where the JSON library finds it by
// argument-dependent lookup. A new setting needs a line here and one in InitScript::ApplySettings.
void from_json(const nlohmann::json& j, InitScriptSettings& s) {
    engine::Field(j, "CapOfLife", s.CapOfLife);
    engine::Field(j, "TotalTimeForRestLifeHours", s.TotalTimeForRestLifeHours);
    engine::Field(j, "TotalTimeForRestLifeMin", s.TotalTimeForRestLifeMin);
    engine::Field(j, "TotalTimeForRestLifeSec", s.TotalTimeForRestLifeSec);
    engine::Field(j, "FirstGems", s.FirstGems);
    engine::Field(j, "ShowRateEvery", s.ShowRateEvery);
    engine::Field(j, "RateURL", s.RateURL);
    engine::Field(j, "RateURLIOS", s.RateURLIOS);
    engine::Field(j, "rewardedGems", s.rewardedGems);
    engine::Field(j, "losingLifeEveryGame", s.losingLifeEveryGame);
    engine::Field(j, "WinRebateCoin", s.WinRebateCoin);
}

}  // namespace Zestora::Scripts::Core
