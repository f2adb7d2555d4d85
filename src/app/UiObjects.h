#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"

namespace app {

// One thing on screen a player can see and perhaps press: a widget on a UI canvas, or a world
// object the pointer can tap (a level button of the map). Only valid in the frame it was found.
struct UiObject {
    engine::GameObject* object = nullptr;
    std::string name;
    std::string path;  // from its root object, "MapCanvas/SettingsButton"
    std::string text;  // its own text, or for a button the texts of its labels
    bool world = false;
    // Whether a press on it does something (a button, a toggle, a level button) ...
    bool pressable = false;
    // ... and whether it takes a press now (for anything else: whether its group lets the pointer in).
    bool enabled = false;
    // Whether a press at its centre would reach it now: enabled, its centre on screen, and nothing
    // over it there takes the pointer.
    bool reachable = false;
    engine::Rect rect;       // screen pixels: x, y the top-left corner, y down
    engine::Vector2 centre;  // screen pixels: where its drawn rect's centre lies
};

// Everything visible this frame: each UI canvas in drawing order (lowest first), after the world
// objects that take taps. An object is visible when it is active, draws something, is not faded
// out by its group and lies at least partly on screen.
[[nodiscard]] std::vector<UiObject> VisibleUiObjects(engine::Engine& engine);

// Whether `nameOrPath` is the object's name, or its path or the end of its path at a '/'
// ("Panel/Play" matches "CanvasGlobal/MenuPlay/Panel/Play").
[[nodiscard]] bool NamesObject(const UiObject& object, std::string_view nameOrPath);

// The visible objects as JSON: {"screen": {"width", "height"}, "objects": [{name, path, text,
// enabled, reachable, pressable, world, rect: {x, y, w, h}}]}.
[[nodiscard]] nlohmann::json UiObjectsJson(engine::Engine& engine);
// Writes UiObjectsJson to a file; false (and a message in `error`) when it cannot be written.
bool WriteUiDump(engine::Engine& engine, const std::filesystem::path& file, std::string& error);

}  // namespace app
