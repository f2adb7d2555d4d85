#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "FrameTiming.h"
#include "app/GameScene.h"
#include "engine/Engine.h"
#include "engine/core/RunStatics.h"
#include "engine/render/RenderBackend.h"
#include "zestora/core/CrosssceneData.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/map/StoredMapProgressManager.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

// A returning player with ten levels won, on a phone-sized offscreen screen.
// The map of a player on level 11 with mixed stars; `offscreen`: drawn into pixels, otherwise only
// the draw list is built.
std::unique_ptr<engine::Engine> MapEngine(bool offscreen = true) {
    auto e = std::make_unique<engine::Engine>();
    if (offscreen) e->graphics().SetBackend(engine::MakeOffscreenBackend(540, 960));
    e->input().Resize({540, 960});
    e->prefs().SetInt(PrefKeys::OpenLevel, 11);
    for (int n = 1; n <= 10; ++n)
        e->prefs().SetInt(Zestora::Scripts::MapScripts::StoredMapProgressManager::LevelKey(n), 1 + n % 3);
    app::RegisterGame(*e, {});
    return e;
}

// From the load of the map scene to its first drawn frame.
void MapEntry(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::RunStatics::ResetAll();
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

// A finger dragging the map up and down, one frame per iteration.
void DragTheMap(benchmark::State& state, bool offscreen) {
    engine::RunStatics::ResetAll();
    auto e = MapEngine(offscreen);
    e->LoadSceneNow("game");
    e->RunFrames(3);
    e->input().PointerDown({270, 480});
    e->Frame();
    float y = 480;
    float step = 12;
    std::vector<double> frames;
    for (auto _ : state) {
        y += step;
        if (y > 900 || y < 60) step = -step;
        const double start = bench::ThreadCpuMs();
        e->input().PointerMove({270, y});
        e->Frame();
        if (!offscreen) e->graphics().Render();
        frames.push_back(bench::ThreadCpuMs() - start);
    }
    state.counters["draw_commands"] = static_cast<double>(e->graphics().lastFrame().size());
    state.counters["p99_ms"] = bench::Percentile(frames, 0.99);
    state.counters["frames_over_4ms"] = bench::CountOver(frames, 4.0);
    state.counters["max_ms"] = bench::Percentile(frames, 1.0);
    e.reset();
    engine::RunStatics::ResetAll();
}

// Drawn offscreen by the software rasteriser.
void MapDragFrame(benchmark::State& state) {
    DragTheMap(state, true);
}
BENCHMARK(MapDragFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same drag without a picture: input, the map's components and building the draw list, the
// work a frame costs the CPU when a GPU draws the list.
void MapDragFrameWithoutRaster(benchmark::State& state) {
    DragTheMap(state, false);
}
BENCHMARK(MapDragFrameWithoutRaster)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
