#pragma once
#include "tavorin/loading/LoadingPictures.h"
#include "tavorin/popups/TavorinPopup.h"

namespace engine {
class Engine;
}

namespace Tavorin::Scripts::Loading {

// The loading popup shown while the map scene reloads from a menu.
class LoadingPanelPop : public Popups::TavorinPopup {
public:
    static constexpr const char* kPath = "Popups/LoadingPanelPop";
    // Delay between opening the popup and loading the map scene.
    static constexpr float kLoadDelay = 1.0f;

    PictureList Loadings;

    // The menus' way back to the map: keeps the loading canvas, opens this popup, and loads the
    // map scene a second later.
    static void PlayFromMenu(engine::Engine& engine);

    void Awake() override;
    void Start() override;
};

}  // namespace Tavorin::Scripts::Loading
