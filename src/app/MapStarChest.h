#pragma once
#include "engine/core/GameObject.h"

namespace engine {
class Engine;
}

namespace app {

// The star chest under the map's header, at its right end: the chest button with its badge and
// the bar of stars towards the next chest, driven by a StarChestManager; the reward bubbles rise
// over everything on a canvas of their own. Leaves the header band itself to the other widgets.
void BuildStarChestBar(engine::GameObject& hudCanvas);

// The star chest window "Popups/StarChestPanelPop" and the reward bubble template.
void RegisterStarChestTemplates(engine::Engine& engine);

}  // namespace app
