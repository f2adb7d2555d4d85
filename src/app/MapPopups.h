#pragma once
#include "engine/Engine.h"

namespace app {

// The settings popup opened by the map's settings button.
void RegisterSettingsPopup(engine::Engine& engine);

// The framework's loading panel under "CanvasGlobal" (inactive), shown while a won level returns
// to the map; registered with the menu registry.
void BuildLoadingPanel(engine::Scene& scene);

}  // namespace app
