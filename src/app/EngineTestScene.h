#pragma once
#include "engine/core/Scene.h"

namespace app {

// A scene that exercises the engine's drawing: shapes of every kind and a line of text.
void BuildEngineTestScene(engine::Scene& scene);

}  // namespace app
