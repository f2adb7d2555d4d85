#pragma once
#include "engine/Engine.h"
#include "engine/core/Scene.h"

namespace app {

// The introduction of new blockers at the start of play: the component that decides what to
// show, placed in the game scene, and the template of its popup.
void BuildBlockerIntro(engine::Scene& scene);
void RegisterBlockerIntroPopup(engine::Engine& engine);

}  // namespace app
