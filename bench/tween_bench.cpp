/*
 * Times one Tick of 1/60 s over 800 running Vector3 tweens, each writing into its own slot of a
 * vector that is sized first and never grows. Setup stays outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tween/Tweens.h"

namespace {

// One frame of the game's busiest case: 800 Vector3 tweens running at once.
void TickEightHundredVectorTweens(benchmark::State& state) {
    engine::Tweens tweens(800);
    std::vector<engine::Vector3> positions(800);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Durations run from 0.5 s to 1.299 s in steps of 0.001 s, so the tweens drift apart
        // instead of all turning round in the same tick.
        tweens
            .Value(engine::Vector3{0, 0, 0}, engine::Vector3{3, 4, 5}, 0.5f + 0.001f * static_cast<float>(i),
                   [&positions, i](engine::Vector3 v) { positions[i] = v; })
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        tweens.Tick(1.f / 60.f, 1.f / 60.f);
        benchmark::DoNotOptimize(positions.data());
    }
    // Read after the loop, so the report shows how many tweens were still active.
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(TickEightHundredVectorTweens)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
