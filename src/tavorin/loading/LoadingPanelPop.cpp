/*
 * Shows a random loading picture in the popup and drives the menus' return to the map.
 * PlayFromMenu is static and opens the popup, whose Awake hides all pictures before its Start
 * picks one.
 */
#include "tavorin/loading/LoadingPanelPop.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "tavorin/loading/MapSwitcher.h"
#include "tavorin/popups/MapScreen.h"

namespace Tavorin::Scripts::Loading {

void LoadingPanelPop::Awake() {
    TavorinPopup::Awake();
    HideLoadingPictures(Loadings);
}

void LoadingPanelPop::Start() {
    TavorinPopup::Start();
    if (!Loadings.empty()) ShowRandomLoadingPicture(Loadings, engine().random().cosmetic);
}

void LoadingPanelPop::PlayFromMenu(engine::Engine& engine) {
    // Only a canvas without a parent is kept across the scene load; a nested one is left as it is.
    if (engine::GameObject* canvas = engine.Find("LoadingCanvasBack");
        canvas && !canvas->transform().parent())
        engine.DontDestroyOnLoad(*canvas);
    if (const engine::AudioClip* clip = engine.audio().FindClip("click")) engine.audio().PlayOneShot(*clip);
    if (Popups::MapScreen* screen = Popups::MapScreen::THIS) {
        screen->OpenPopup<LoadingPanelPop>(kPath);
    } else {
        engine::Log("LoadingPanelPop: no map screen, the map loads without the loading popup");
    }
    // Scheduled whether or not a popup opened. The callback holds the engine by reference, so the
    // engine must outlive the delay.
    engine.tweens().DelayedCall(kLoadDelay, [&engine] { MapSwitcher::LoadMapScene(engine); });
}

}  // namespace Tavorin::Scripts::Loading
