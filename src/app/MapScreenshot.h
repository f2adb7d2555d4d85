#pragma once
#include <string>

#include "app/AppContext.h"

namespace app {

// Renders the level map offscreen as a player with the data folder of `options` sees it, without
// changing the stored progress; with `popup` (a popup path) that popup is open over the map.
// With `advert` "rewarded" or "interstitial" a house advert plays over the map; with "banner" the
// remote configuration allows adverts (assets/Dev/remote-config-ads-on.json) and the map shows its
// banner. Returns the process exit code (2 for a bad size, an unknown popup or advert kind).
int RunMapScreenshot(const AppOptions& options, const std::string& out, const std::string& size, int frames,
                     const std::string& popup = {}, const std::string& advert = {});

}  // namespace app
