#pragma once
#include "engine/core/Scene.h"

namespace app {

// A scene that exercises the engine's drawing: shapes of every kind, text, and the UI widgets.
void BuildEngineTestScene(engine::Scene& scene);

}  // namespace app
