#include "app/WindowLoop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "app/CloseGuard.h"
#include "engine/audio/AudioBackend.h"
#include "engine/log/Log.h"

namespace app {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Set while the program's static data is initialised, before main runs.
const SteadyClock::time_point gProgramStart = SteadyClock::now();

// Frames in a row that must come out the same before the loop dares to sleep: one unchanged
// frame can be a pause inside an animation, a few in a row mean the board stands still.
constexpr int kStillFramesBeforeSleep = 3;
// The longest single sleep. Kept below the clock's longest counted frame, so the frame after a
// sleep gets all the time that passed and timers driven by frame deltas lose nothing.
constexpr double kLongestSleep = 0.25;
// A picture that stayed the same this many frames while something still claims to be busy (a
// looping tween that is not linked to the object it moves, so it keeps running while hidden) is
// taken as still too, but the loop then only dozes: it looks
// again after kDoze, or at once when the player does something.
constexpr int kStillFramesBeforeDoze = 60;
constexpr double kDoze = 0.1;

std::string Milliseconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", ms);
    return text;
}

}  // namespace

double MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - gProgramStart).count();
}

int RunWindow(engine::Engine& e, int maxFrames) {
    WindowOptions options;
    options.maxFrames = maxFrames;
    return RunWindow(e, options);
}

int RunWindow(engine::Engine& e, const WindowOptions& options, WindowStats* statsOut) {
    auto window = engine::MakeWindowBackend("Tavorin", 540, 960, options.renderer);
    if (!window) {
        std::cerr << "tavorin: cannot open a window (is a display available? DISPLAY="
                  << (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "") << ")\n";
        return 1;
    }
    engine::RenderBackend* backend = window.get();
    e.graphics().SetBackend(std::move(window));
    e.graphics().skipUnchangedFrames = true;
    auto sound = engine::MakeSdlAudioBackend(e.audio());
    WindowStats stats;
    int stillFrames = 0;
    const double longestSleep = std::min(kLongestSleep, e.clock().maximumDeltaTime() * 0.9);
    for (int frame = 0; options.maxFrames < 0 || frame < options.maxFrames; ++frame) {
        const auto start = SteadyClock::now();
        DriverVerdict verdict = DriverVerdict::MaySleep;
        if (options.driver) verdict = options.driver(e, *backend);
        if (verdict == DriverVerdict::Quit) break;
        backend->PollEvents(e.input());
        if (e.app().quitRequested() || (e.input().quitRequested() && !AskBeforeClosing(e))) break;
        e.Frame();
        ++stats.framesRun;
        if (e.graphics().lastFrameDrawn()) {
            ++stats.framesDrawn;
            stillFrames = 0;
            if (stats.firstFrameMs < 0) {
                stats.firstFrameMs = MillisecondsSinceStart();
                engine::Log("window: first frame drawn " + Milliseconds(stats.firstFrameMs) +
                            " ms after start");
                if (options.afterFirstFrame) options.afterFirstFrame(e);
            }
        } else {
            ++stats.framesUnchanged;
            ++stillFrames;
        }
        const int fps = e.app().targetFrameRate();
        const auto budget = std::chrono::duration<double>(fps > 0 ? 1.0 / fps : 0.0);
        const auto spent = SteadyClock::now() - start;
        if (spent < budget) std::this_thread::sleep_for(budget - spent);

        // A still board: no picture changed for a few frames, nothing is pressed, and no task,
        // tween or start is due. Wait for the player (or the next timer) instead of spinning.
        if (!options.sleepWhenStill || verdict == DriverVerdict::KeepAwake ||
            stillFrames < kStillFramesBeforeSleep || !e.input().idle())
            continue;
        // NOTE: while dozing, whatever falls due on a picture that has been still for a second
        // (a timer, a tween's delay) starts up to kDoze late; any input ends the wait at once.
        const double due = stillFrames >= kStillFramesBeforeDoze ? std::max(e.SecondsUntilBusy(), kDoze)
                                                                 : e.SecondsUntilBusy();
        const double wait =
            std::min(due, longestSleep) - std::chrono::duration<double>(SteadyClock::now() - start).count();
        if (wait > 0.002) {
            backend->WaitEvents(wait);
            ++stats.sleeps;
        }
    }
    e.app().NotifyQuit();
    engine::Log("window: " + std::to_string(stats.framesRun) + " frames run, " +
                std::to_string(stats.framesDrawn) + " drawn, " + std::to_string(stats.framesUnchanged) +
                " unchanged, " + std::to_string(stats.sleeps) + " waits for input");
    engine::Log("window closed");
    e.graphics().SetBackend(nullptr);
    if (statsOut) *statsOut = stats;
    return 0;
}

}  // namespace app
