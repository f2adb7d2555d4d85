/*
 * Fills DebugSettings from its JSON asset and then repairs the two time scales. The asset loader
 * converts through from_json, and Load checks the result, so callers of Load get scales above 0
 * and up to 100.
 */
#include "zestora/core/DebugSettings.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

namespace Zestora::Scripts::Core {

// The JSON library finds this by argument-dependent lookup, so it must stay in the namespace of
// DebugSettings. The key strings have to match the asset's spelling, capitals included.
void from_json(const nlohmann::json& j, DebugSettings& s) {
    engine::Field(j, "BonusCombinesShowLog", s.BonusCombinesShowLog);
    engine::Field(j, "DestroyLog", s.DestroyLog);
    engine::Field(j, "FallingLog", s.FallingLog);
    engine::Field(j, "StackTrace", s.StackTrace);
    engine::Field(j, "ShowLogImmediately", s.ShowLogImmediately);
    engine::Field(j, "AI", s.AI);
    engine::Field(j, "testLevel", s.testLevel);
    engine::Field(j, "TimeScaleUI", s.TimeScaleUI);
    engine::Field(j, "TimeScaleItems", s.TimeScaleItems);
    engine::Field(j, "enableHotkeys", s.enableHotkeys);
    engine::Field(j, "Win", s.Win);
    engine::Field(j, "Lose", s.Lose);
    engine::Field(j, "Restart", s.Restart);
    engine::Field(j, "SubSwitch", s.SubSwitch);
    engine::Field(j, "Back", s.Back);
    engine::Field(j, "Regen", s.Regen);
    engine::Field(j, "TestLanguage", s.TestLanguage);
}

DebugSettings DebugSettings::Load(engine::Assets& assets) {
    DebugSettings settings = assets.Load<DebugSettings>(kPath).value_or(DebugSettings{});
    // A negative or absurd time scale would freeze or run away with the game.
    auto sane = [](float scale, const char* name) {
        // Out-of-range values are replaced, not clamped: 100 is kept, while 0 and 150 both become
        // 1. NaN fails both comparisons and so becomes 1 as well.
        if (scale > 0.0f && scale <= 100.0f) return scale;
        engine::Log(std::string("Configs/DebugSettings: ") + name + " out of range, using 1");
        return 1.0f;
    };
    settings.TimeScaleUI = sane(settings.TimeScaleUI, "TimeScaleUI");
    settings.TimeScaleItems = sane(settings.TimeScaleItems, "TimeScaleItems");
    return settings;
}

}  // namespace Zestora::Scripts::Core
