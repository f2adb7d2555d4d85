/*
 * Times raising a subscriber list, emitting a named event and drawing a random integer. The
 * handlers only change a captured number, so the figures are mostly the cost of dispatch.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/events/EventBus.h"
#include "engine/events/SubscriberList.h"
#include "engine/random/Random.h"

namespace {

void BM_SubscriberListRaise(benchmark::State& state) {
    engine::SubscriberList<int> list;
    long long sum = 0;
    for (int i = 0; i < state.range(0); ++i) list += [&sum](int v) { sum += v; };
    for (auto _ : state) {
        list.Raise(1);
        benchmark::DoNotOptimize(sum);
    }
    // Counts handler calls, not raises: with 64 subscribers one pass is 64 items, which makes the
    // three sizes comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SubscriberListRaise)->Arg(1)->Arg(8)->Arg(64);

void BM_EventBusEmit(benchmark::State& state) {
    engine::EventBus bus;
    int calls = 0;
    // One handler per name, so an Emit picks one name out of 32.
    for (int i = 0; i < 32; ++i) bus.Subscribe("event" + std::to_string(i), [&calls] { ++calls; });
    for (auto _ : state) {
        bus.Emit("event17");
        benchmark::DoNotOptimize(calls);
    }
}
BENCHMARK(BM_EventBusEmit);

void BM_RandomRange(benchmark::State& state) {
    engine::Random random(1);
    for (auto _ : state) benchmark::DoNotOptimize(random.Range(0, 6));
}
BENCHMARK(BM_RandomRange);

}  // namespace
