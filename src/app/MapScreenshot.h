#pragma once
#include <string>

#include "app/AppContext.h"

namespace app {

// Renders the level map offscreen as a player with the data folder of `options` sees it, without
// changing the stored progress; with `popup` (a popup path) that popup is open over the map, and
// with `tap` (an object name, optionally followed by a child path) that button is pressed before
// the last `frames` frames; with `dumpUi` the visible UI objects are written there as JSON.
// Returns the process exit code (2 for a bad size, an unknown popup or a button that is not there).
int RunMapScreenshot(const AppOptions& options, const std::string& out, const std::string& size, int frames,
                     const std::string& popup = {}, const std::string& tap = {}, const std::string& dumpUi = {});

// Saves the picture the engine's offscreen back end drew last, and with `dumpUi` the visible UI
// objects as JSON beside it. Returns the process exit code.
int SaveScreenshot(engine::Engine& engine, const std::string& out, const std::string& dumpUi);

}  // namespace app
