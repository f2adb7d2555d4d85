#pragma once
#include <functional>

#include "engine/Engine.h"

namespace app {

// What a window driver (a script playing instead of the player) wants after its turn.
enum class DriverVerdict { MaySleep, KeepAwake, Quit };

struct WindowOptions {
    int maxFrames = -1;  // -1: until the window closes
    // Called before each frame's events are read; it may queue input on the back end.
    std::function<DriverVerdict(engine::Engine&, engine::RenderBackend&)> driver;
    // While the picture stays the same, nothing is pressed and no timer is near, the loop waits
    // for the next window event instead of running frames.
    bool sleepWhenStill = true;
    // Runs once, right after the first frame is on screen: work the first picture need not wait for.
    std::function<void(engine::Engine&)> afterFirstFrame;
    // How the window draws (auto: the GPU only when it is real hardware).
    engine::WindowRenderer renderer = engine::WindowRenderer::Auto;
};

// What the loop did, for the exit line and the tests.
struct WindowStats {
    long framesRun = 0;
    long framesDrawn = 0;
    long framesUnchanged = 0;
    long sleeps = 0;
    double secondsWaited = 0;  // spent in those waits
    double firstFrameMs = -1;  // from process start to the first picture on screen
};

// Opens the window and sound device, then runs frames until the player closes the window.
// Returns the process exit code (1 when no window can be opened).
int RunWindow(engine::Engine& engine, int maxFrames = -1);
int RunWindow(engine::Engine& engine, const WindowOptions& options, WindowStats* stats = nullptr);

// The frames of an open window on `backend` (already set on the engine's graphics), until the
// player closes it, a driver says Quit or maxFrames have run. On a virtual clock the waits come
// back at once and the clock is moved by what the back end says it waited (tests).
WindowStats RunWindowFrames(engine::Engine& engine, engine::RenderBackend& backend,
                            const WindowOptions& options);

// Milliseconds since the program started (its static data was set up).
[[nodiscard]] double MillisecondsSinceStart();

}  // namespace app
