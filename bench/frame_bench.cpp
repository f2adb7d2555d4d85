#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"

namespace {

using namespace engine;

// A component doing a little work every frame, like a piece easing towards its square.
struct Drifter : Component {
    float phase = 0;
    void Update() override {
        phase += 0.016f;
        if (phase > 1) phase -= 1;
    }
};

struct Host : Component {};

Task WaitLong() {
    co_await Seconds{1e6f};
}

Task Ping(int* resumed) {
    for (;;) {
        co_await NextFrame{};
        ++*resumed;
    }
}

// The busiest frame a level should see: 1,000 objects updating, 800 tweens moving pieces and
// 500 suspended frame tasks waiting on timers.
void HeadlessFrameBusyLevel(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.activeScene();
    for (int i = 0; i < 1000; ++i) scene.CreateObject("piece").AddComponent<Drifter>();
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    for (int i = 0; i < 500; ++i) host.StartTask(WaitLong());
    std::vector<Vector3> positions(800);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        engine.tweens()
            .Value(Vector3{0, 0, 0}, Vector3{3, 4, 5}, 0.5f + 0.001f * static_cast<float>(i),
                   [&positions, i](Vector3 v) { positions[i] = v; })
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    engine.RunFrames(2);  // first frame runs Start of every component
    for (auto _ : state) {
        engine.Frame();
        benchmark::DoNotOptimize(positions.data());
    }
    state.counters["tweens"] = static_cast<double>(engine.tweens().ActiveCount());
}
BENCHMARK(HeadlessFrameBusyLevel)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Cost of resuming one suspended task: 10,000 tasks that wake every frame. The figure per task
// (items_per_second inverted) is an upper bound: it includes the rest of an empty frame.
void ResumeSuspendedTask(benchmark::State& state) {
    Engine engine;
    Host& host = engine.activeScene().CreateObject("host").AddComponent<Host>();
    int resumed = 0;
    constexpr int kTasks = 10000;
    for (int i = 0; i < kTasks; ++i) host.StartTask(Ping(&resumed));
    engine.RunFrames(2);
    for (auto _ : state) engine.Frame();
    state.SetItemsProcessed(state.iterations() * kTasks);
    // Guards the figure: every task must really have resumed on every pass.
    state.counters["resumes_per_pass"] = static_cast<double>(resumed) / static_cast<double>(kTasks) /
                                         static_cast<double>(state.iterations() + 1);
}
BENCHMARK(ResumeSuspendedTask)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
