/*
 * Runs the engine behind a real window, frame after frame. RunWindow opens the window and the
 * sound device and gives the back end to the graphics; RunWindowFrames then repeats the driver's
 * turn, event polling, the engine frame, a sleep up to the frame rate and, on a still picture, a
 * longer wait for events. CountFrame gathers the statistics on the way. After the loop the app
 * hears of the quit first, and only then does the back end leave the graphics.
 */
#include "app/WindowLoop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "app/CloseGuard.h"
#include "app/IdlePacer.h"
#include "engine/audio/AudioBackend.h"
#include "engine/log/Log.h"

namespace app {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Set while the program's static data is initialised, before main runs.
const SteadyClock::time_point gProgramStart = SteadyClock::now();

std::string Milliseconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", ms);
    return text;
}

}  // namespace

double MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - gProgramStart).count();
}

// Counts the frame just run; the first picture on screen is logged and lets the deferred work run.
void CountFrame(engine::Engine& e, const WindowOptions& options, bool drawn, WindowStats& stats) {
    ++stats.framesRun;
    if (!drawn) {
        ++stats.framesUnchanged;
        return;
    }
    ++stats.framesDrawn;
    // The time starts at -1, so a value from 0 up means the first picture has already been
    // handled.
    if (stats.firstFrameMs >= 0) return;
    stats.firstFrameMs = MillisecondsSinceStart();
    engine::Log("window: first frame drawn " + Milliseconds(stats.firstFrameMs) + " ms after start");
    if (options.afterFirstFrame) options.afterFirstFrame(e);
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
    // The loop still needs the back end after `window` is moved from, so its address is taken
    // first.
    engine::RenderBackend* backend = window.get();
    e.graphics().SetBackend(std::move(window));
    // Held until this function returns, so sound outlasts the whole loop.
    auto sound = engine::MakeSdlAudioBackend(e.audio());
    const WindowStats stats = RunWindowFrames(e, *backend, options);
    engine::Log("window closed");
    e.graphics().SetBackend(nullptr);
    if (statsOut) *statsOut = stats;
    return 0;
}

WindowStats RunWindowFrames(engine::Engine& e, engine::RenderBackend& backend, const WindowOptions& options) {
    e.graphics().skipUnchangedFrames = true;
    WindowStats stats;
    IdlePacer pacer;
    // A negative maxFrames sets no limit; 0 runs no frame at all.
    for (int frame = 0; options.maxFrames < 0 || frame < options.maxFrames; ++frame) {
        const auto start = SteadyClock::now();
        DriverVerdict verdict = DriverVerdict::MaySleep;
        if (options.driver) verdict = options.driver(e, backend);
        if (verdict == DriverVerdict::Quit) break;
        backend.PollEvents(e.input());
        // A quit requested by the app ends the loop at once; one from the input ends it only when
        // AskBeforeClosing returns false.
        if (e.app().quitRequested() || (e.input().quitRequested() && !AskBeforeClosing(e))) break;
        e.Frame();
        const bool drawn = e.graphics().lastFrameDrawn();
        CountFrame(e, options, drawn, stats);
        const bool real = !e.clock().isVirtual();
        const int fps = e.app().targetFrameRate();
        // At 60 frames per second the budget is 16.7 ms, so a frame that took 5 ms sleeps about
        // 11.7. A virtual clock or a rate of 0 or less gives no budget and no sleep.
        const auto budget = std::chrono::duration<double>(fps > 0 && real ? 1.0 / fps : 0.0);
        const auto spent = SteadyClock::now() - start;
        if (spent < budget) std::this_thread::sleep_for(budget - spent);

        // A still screen: wait for the player or for the next thing due instead of spinning.
        const double due =
            pacer.After({.drawn = drawn,
                         .inputIdle = e.input().idle(),
                         .keepAwake = !options.sleepWhenStill || verdict == DriverVerdict::KeepAwake,
                         .secondsUntilBusy = e.SecondsUntilBusy(),
                         .netBusy = e.net().ActiveCount() > 0});
        // Time this frame has used, its sleep included, counts towards the wait: 0.5 s due with
        // 0.1 s spent leaves 0.4. On a virtual clock nothing is taken off.
        const double wait =
            due - (real ? std::chrono::duration<double>(SteadyClock::now() - start).count() : 0.0);
        if (wait < IdlePacer::kShortestWait) continue;
        const double waited = backend.WaitEvents(wait);
        // The clock gets the time the back end reports, which an early event can make shorter than
        // the time asked for.
        e.clock().Waited(waited);
        pacer.Woke();
        ++stats.sleeps;
        stats.secondsWaited += waited;
    }
    e.app().NotifyQuit();
    engine::Log("window: " + std::to_string(stats.framesRun) + " frames run, " +
                std::to_string(stats.framesDrawn) + " drawn, " + std::to_string(stats.framesUnchanged) +
                " unchanged, " + std::to_string(stats.sleeps) + " waits for input (" +
                Milliseconds(stats.secondsWaited * 1000) + " ms)");
    return stats;
}

}  // namespace app
