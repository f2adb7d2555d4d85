#pragma once
#include <string>

#include "app/AppContext.h"

namespace engine {
class Engine;
class UiButton;
}  // namespace engine

namespace app {

// What a map picture shows besides the map: a popup (a popup path, its class name, or a menu of
// CanvasGlobal such as LiveShop) open over it, a button `tap` (an object name, optionally followed
// by a child path) pressed before the last frames, a house advert playing ("rewarded",
// "interstitial") or the banner ("banner": the remote configuration allows adverts from
// assets/Dev/remote-config-ads-on.json); with `dumpUi` the visible UI objects are written there as JSON.
struct MapShot {
    std::string popup;
    std::string tap;
    std::string advert;
    std::string dumpUi;
};

// Renders the level map offscreen as a player with the data folder of `options` sees it, without
// changing the stored progress. Returns the process exit code (2 for a bad size, an unknown popup,
// advert kind or a button that is not there).
int RunMapScreenshot(const AppOptions& options, const std::string& out, const std::string& size, int frames,
                     const MapShot& shot = {});

// Steps separated by ';', each run and given time to settle: a popup path opened on the popup
// screen, a level menu of CanvasGlobal shown, or a button on screen (name or child path) pressed.
// False when a step names none of them.
bool OpenPopupSteps(engine::Engine& e, const std::string& steps);

// Saves the picture the engine's offscreen back end drew last, and with `dumpUi` the visible UI
// objects as JSON beside it. Returns the process exit code.
int SaveScreenshot(engine::Engine& engine, const std::string& out, const std::string& dumpUi);
// The button at `path`: the first object of the scene with the path's first name, then its child
// path; null when there is none.
engine::UiButton* FindButton(engine::Engine& e, const std::string& path);

}  // namespace app
