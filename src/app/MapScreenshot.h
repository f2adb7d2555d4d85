#pragma once
#include <string>

#include "app/AppContext.h"

namespace app {

// Renders the level map offscreen as a player with the data folder of `options` sees it, without
// changing the stored progress; with `popup` (a popup path) that popup is open over the map.
// Returns the process exit code (2 for a bad size or an unknown popup).
int RunMapScreenshot(const AppOptions& options, const std::string& out, const std::string& size, int frames,
                     const std::string& popup = {});

}  // namespace app
