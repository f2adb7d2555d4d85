#pragma once

namespace Zestora::Scripts::Core {

// A level the game scene is asked to open as soon as it runs (the command line's --level, the
// headless runner), instead of starting on the map or with the first launch.
struct LevelRequest {
    // 0: none; the stored progress decides how the scene starts.
    int level = 0;

    [[nodiscard]] bool any() const { return level > 0; }
};

}  // namespace Zestora::Scripts::Core
