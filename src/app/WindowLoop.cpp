#include "app/WindowLoop.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "engine/audio/AudioBackend.h"
#include "engine/log/Log.h"

namespace app {

int RunWindow(engine::Engine& e, int maxFrames) {
    auto window = engine::MakeWindowBackend("Tavorin", 540, 960);
    if (!window) {
        std::cerr << "tavorin: cannot open a window (is a display available? DISPLAY="
                  << (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "") << ")\n";
        return 1;
    }
    engine::RenderBackend* backend = window.get();
    e.graphics().SetBackend(std::move(window));
    auto sound = engine::MakeSdlAudioBackend(e.audio());
    using SteadyClock = std::chrono::steady_clock;
    for (int frame = 0; maxFrames < 0 || frame < maxFrames; ++frame) {
        auto start = SteadyClock::now();
        backend->PollEvents(e.input());
        if (e.input().quitRequested() || e.app().quitRequested()) break;
        e.Frame();
        int fps = e.app().targetFrameRate();
        if (fps > 0) {
            auto budget = std::chrono::duration<double>(1.0 / fps);
            auto spent = SteadyClock::now() - start;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    e.app().NotifyQuit();
    engine::Log("window closed");
    e.graphics().SetBackend(nullptr);
    return 0;
}

}  // namespace app
