#pragma once

namespace engine {
class Engine;
}

namespace app {

// The star chest window's template, "Popups/StarChestPanelPop": the chest picture that opens when
// tapped, the bar text, four chest rows (row 0 opens the full chest) and the close button.
void RegisterStarChestWindow(engine::Engine& engine);

}  // namespace app
