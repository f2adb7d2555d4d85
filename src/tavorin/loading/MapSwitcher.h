#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {
class Assets;
class Engine;
}  // namespace engine

namespace Tavorin::Scripts::Loading {

// Names the scene every return to the map loads: the scrolling map "game" or the static "gameStatic".
struct MapSwitcher {
    static constexpr const char* kPath = "Configs/MapSwitcher";

    bool staticMap = false;

    [[nodiscard]] std::string GetSceneName() const { return staticMap ? "gameStatic" : "game"; }

    // The stored configuration; the scrolling map when it is missing or unreadable.
    [[nodiscard]] static MapSwitcher Load(engine::Assets& assets);
    // Loads the map scene it names.
    static void LoadMapScene(engine::Engine& engine);
};

void from_json(const nlohmann::json& j, MapSwitcher& value);

}  // namespace Tavorin::Scripts::Loading
