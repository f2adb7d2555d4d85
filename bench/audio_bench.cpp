#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"

namespace {

void BM_MakeDefaultClips(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::Synth::MakeDefaultClips());
    state.SetLabel("all default clips");
}
BENCHMARK(BM_MakeDefaultClips)->Unit(benchmark::kMillisecond);

// One 1024-frame device block with this many voices playing.
void BM_MixBlock(benchmark::State& state) {
    const auto clips = engine::Synth::MakeDefaultClips();
    engine::Audio audio;
    for (int i = 0; i < state.range(0); ++i)
        audio.Play(clips[static_cast<std::size_t>(i) % clips.size()], true);
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        audio.Mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixBlock)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
