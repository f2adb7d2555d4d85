// The level-design bot: one whole play of a shipped level by the move finder, headless, from
// loading the level to its result, as `tavorin autoplay` plays each run. Seeds change from
// iteration to iteration, so the figure is a mean over many games.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "app/HeadlessLevel.h"
#include "engine/assets/Assets.h"

namespace {

void BotPlay(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const auto root = engine::Assets::FindDefaultRoot();
    engine::Assets content(root);
    std::uint64_t seed = 0;
    long frames = 0;
    for (auto _ : state) {
        app::HeadlessLevel game(
            {.level = level, .seed = seed++, .autoplay = true, .assetsRoot = root, .sharedAssets = &content});
        std::string error;
        if (!game.Start(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(game.RunToEnd(600));
        frames += game.framesRun();
    }
    state.counters["plays/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames/play"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BotPlay)->Arg(1)->Arg(10)->Arg(25)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
