#pragma once

namespace engine {
class Engine;
}

namespace app {

// The player closed the window. When that would lose the life of the level in play, shows the
// leave question instead and returns true: the window stays open, and "Leave" closes it. A second
// close while the question is showing closes at once (false).
[[nodiscard]] bool AskBeforeClosing(engine::Engine& engine);

}  // namespace app
