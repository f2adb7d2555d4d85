#pragma once
#include "engine/Engine.h"

namespace app {

// Opens the window and sound device, then runs frames until the player closes the window.
// Returns the process exit code (1 when no window can be opened).
int RunWindow(engine::Engine& engine, int maxFrames = -1);

}  // namespace app
