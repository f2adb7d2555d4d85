#pragma once

namespace engine {
class Engine;
}

namespace app {

// The tutorial gift popup "Popups/TurorialGiftPanelPop" and the sale popup "Popups/ShengDanPanelPop".
void RegisterGiftAndSalePopups(engine::Engine& engine);

}  // namespace app
