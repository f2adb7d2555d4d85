#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameScene.h"
#include "engine/Engine.h"
#include "engine/render/RenderBackend.h"
#include "zestora/core/CrosssceneData.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/map/StoredMapProgressManager.h"

namespace {

// A returning player with ten levels won, on a phone-sized offscreen screen.
std::unique_ptr<engine::Engine> MapEngine() {
    auto e = std::make_unique<engine::Engine>();
    e->graphics().SetBackend(engine::MakeOffscreenBackend(540, 960));
    e->input().Resize({540, 960});
    e->prefs().SetInt("OpenLevel", 11);
    for (int n = 1; n <= 10; ++n) e->prefs().SetInt(Zestora::Scripts::MapScripts::StoredMapProgressManager::LevelKey(n), 1 + n % 3);
    app::RegisterGame(*e, 0);
    return e;
}

void ResetProcess() {
    Zestora::Scripts::Core::LevelManager::ResetStatics();
    Zestora::Scripts::Core::CrosssceneData::ResetStatics();
    Zestora::Scripts::Core::InitScript::ResetStatics();
    Zestora::Scripts::MapScripts::LevelsMap::ResetStatics();
}

// From the load of the map scene to its first drawn frame.
void MapEntry(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ResetProcess();
        auto e = MapEngine();
        state.ResumeTiming();
        e->LoadSceneNow("game");
        e->Frame();
        benchmark::DoNotOptimize(e->graphics().lastFrame().size());
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(MapEntry)->Unit(benchmark::kMillisecond)->Iterations(20);

// One frame of a finger dragging the map up and down, drawn offscreen.
void MapDragFrame(benchmark::State& state) {
    ResetProcess();
    auto e = MapEngine();
    e->LoadSceneNow("game");
    e->RunFrames(3);
    e->input().PointerDown({270, 480});
    e->Frame();
    float y = 480;
    float step = 12;
    for (auto _ : state) {
        y += step;
        if (y > 900 || y < 60) step = -step;
        e->input().PointerMove({270, y});
        e->Frame();
    }
    state.counters["draw_commands"] = static_cast<double>(e->graphics().lastFrame().size());
    e.reset();
    ResetProcess();
}
BENCHMARK(MapDragFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

namespace {

// The same drag without a picture: input, the map's components and building the draw list, the
// work a frame costs the CPU when a GPU draws the list.
void MapDragFrameWithoutRaster(benchmark::State& state) {
    ResetProcess();
    auto e = std::make_unique<engine::Engine>();
    e->input().Resize({540, 960});
    e->prefs().SetInt("OpenLevel", 11);
    app::RegisterGame(*e, 0);
    e->LoadSceneNow("game");
    e->RunFrames(3);
    e->input().PointerDown({270, 480});
    e->Frame();
    float y = 480;
    float step = 12;
    for (auto _ : state) {
        y += step;
        if (y > 900 || y < 60) step = -step;
        e->input().PointerMove({270, y});
        e->Frame();
        e->graphics().Render();
    }
    state.counters["draw_commands"] = static_cast<double>(e->graphics().lastFrame().size());
    e.reset();
    ResetProcess();
}
BENCHMARK(MapDragFrameWithoutRaster)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
