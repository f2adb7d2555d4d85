#pragma once
#include <string>

#include "app/AppContext.h"

namespace app {

// Renders the level map offscreen as a player with the data folder of `options` sees it, without
// changing the stored progress; with `popup` (a popup path) that popup is open over the map; with
// `dumpUi` the visible UI objects are written there as JSON.
// Returns the process exit code (2 for a bad size or an unknown popup).
int RunMapScreenshot(const AppOptions& options, const std::string& out, const std::string& size, int frames,
                     const std::string& popup = {}, const std::string& dumpUi = {});

// Steps separated by ';', each run and given time to settle: a popup path opened on the popup
// screen, a level menu of CanvasGlobal shown, or a button on screen (name or child path) pressed.
// False when a step names none of them.
bool OpenPopupSteps(engine::Engine& e, const std::string& steps);

// Saves the picture the engine's offscreen back end drew last, and with `dumpUi` the visible UI
// objects as JSON beside it. Returns the process exit code.
int SaveScreenshot(engine::Engine& engine, const std::string& out, const std::string& dumpUi);

}  // namespace app
