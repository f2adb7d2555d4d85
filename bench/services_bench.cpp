#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FrameTiming.h"
#include "app/Collector.h"
#include "app/GameScene.h"
#include "engine/Engine.h"
#include "engine/core/RunStatics.h"
#include "engine/net/Net.h"
#include "engine/sdk/LocalAnalytics.h"
#include "engine/time/Clock.h"
#include "tavorin/services/AnalyticsManager.h"
#include "tavorin/services/GuidManager.h"
#include "zestora/core/CrosssceneData.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/map/LevelsMap.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

// A data folder of its own for each benchmark, removed at the end.
struct Folder {
    explicit Folder(const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               ("tavorin-bench-" + name + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

engine::ServiceSettings Settings(const std::filesystem::path& dir, std::string url = {}) {
    engine::ServiceSettings settings;
    settings.dataDir = dir;
    settings.analyticsUrl = std::move(url);
    settings.analyticsMaxQueued = 1'000'000;
    return settings;
}

const std::vector<engine::AnalyticsParameter> kEvent = {
    {"content_type", "level_success"},
    {"item_id", "Level:12##user_id:0f8fad5b-d9cb-469f-a165-70867728950e##event_time:12/24/2026 19:07:24"}};

// One event into the durable queue on disk: what a sender costs the frame.
void QueueAnalyticsEvent(benchmark::State& state) {
    Folder folder("queue");
    engine::Net net;
    engine::Clock clock = engine::Clock::Virtual();
    engine::LocalAnalytics analytics(net, clock, Settings(folder.path));
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(analytics.LogEvent("select_content", kEvent, error));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(QueueAnalyticsEvent)->Unit(benchmark::kMicrosecond);

// The same through the game's manager: the log line, the record text with the identifier and the
// local time, and the queue.
void WinLevelEvent(benchmark::State& state) {
    Folder folder("manager");
    engine::Engine e;
    e.services().Configure(Settings(folder.path));
    e.activeScene().CreateObject("GuidManager").AddComponent<GuidManager>();
    auto& manager = e.activeScene().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    for (auto _ : state) manager.WinLevel(12);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(WinLevelEvent)->Unit(benchmark::kMicrosecond);

// Events from the queue to the development collector's file (batches of 100, written through):
// items per second is what the collector path sustains.
void CollectorPath(benchmark::State& state) {
    constexpr int kEvents = 5000;
    for (auto _ : state) {
        state.PauseTiming();
        Folder folder("collector");
        app::Collector collector(0, folder.path / "events.jsonl");
        collector.Start();
        engine::Net net;
        engine::Clock clock = engine::Clock::Virtual();
        engine::LocalAnalytics analytics(net, clock, Settings(folder.path, collector.url()));
        std::string error;
        for (int i = 0; i < kEvents; ++i) analytics.LogEvent("select_content", kEvent, error);
        state.ResumeTiming();
        while (analytics.queue().Count() > 0 || analytics.sending()) {
            net.Pump();
            analytics.Pump();
        }
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(CollectorPath)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// A frame of the map scene (draw list built, nothing rasterised), with 100 events being sent to
// the collector (`sending`: re-queued whenever they are through) or with nothing to send.
void MapFrameWithAnalytics(benchmark::State& state, bool sending) {
    engine::RunStatics::ResetAll();
    Folder folder("frame");
    app::Collector collector(0, folder.path / "events.jsonl");
    collector.Start();
    auto e = std::make_unique<engine::Engine>();
    e->services().Configure(Settings(folder.path, collector.url()));
    e->input().Resize({540, 960});
    e->prefs().SetInt(PrefKeys::OpenLevel, 11);
    app::RegisterGame(*e, {});
    e->LoadSceneNow("game");
    e->RunFrames(120);
    auto& analytics = dynamic_cast<engine::LocalAnalytics&>(e->services().analytics());
    std::vector<double> frames;
    std::string error;
    for (auto _ : state) {
        if (sending && analytics.queue().Count() == 0 && !analytics.sending()) {
            state.PauseTiming();
            for (int i = 0; i < 100; ++i) analytics.LogEvent("select_content", kEvent, error);
            state.ResumeTiming();
        }
        const double start = bench::ThreadCpuMs();
        e->Frame();
        frames.push_back(bench::ThreadCpuMs() - start);
    }
    state.counters["p50_ms"] = bench::Percentile(frames, 0.5);
    state.counters["p99_ms"] = bench::Percentile(frames, 0.99);
    state.counters["delivered"] = static_cast<double>(analytics.delivered());
    e.reset();
    engine::RunStatics::ResetAll();
}
BENCHMARK_CAPTURE(MapFrameWithAnalytics, idle, false)->Unit(benchmark::kMillisecond)->Iterations(2000);
BENCHMARK_CAPTURE(MapFrameWithAnalytics, sending100, true)->Unit(benchmark::kMillisecond)->Iterations(2000);

}  // namespace
