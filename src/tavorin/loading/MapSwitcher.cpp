/*
 * Turns the stored configuration into a scene load; LoadMapScene asks the assets for it on each
 * call and keeps nothing here between calls.
 */
#include "tavorin/loading/MapSwitcher.h"

#include "engine/Engine.h"
#include "engine/assets/AssetFields.h"

namespace Tavorin::Scripts::Loading {

void from_json(const nlohmann::json& j, MapSwitcher& value) {
    engine::Field(j, "staticMap", value.staticMap);
}

MapSwitcher MapSwitcher::Load(engine::Assets& assets) {
    return assets.Load<MapSwitcher>(kPath).value_or(MapSwitcher{});
}

void MapSwitcher::LoadMapScene(engine::Engine& engine) {
    engine.LoadScene(Load(engine.assets()).GetSceneName());
}

}  // namespace Tavorin::Scripts::Loading
