/*
 * Times building the game's sound clips and mixing them. The first benchmark recreates the clip
 * set on every pass; the second builds it once and times only the mixing.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/Audio.h"
#include "zestora/system/SoundRecipes.h"

namespace {

void BM_MakeSoundClips(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Zestora::Scripts::System::MakeSoundClips());
    state.SetLabel("all the game's clips");
}
BENCHMARK(BM_MakeSoundClips)->Unit(benchmark::kMillisecond);

// One 1024-frame device block with this many voices playing.
void BM_MixBlock(benchmark::State& state) {
    const auto clips = Zestora::Scripts::System::MakeSoundClips();
    engine::Audio audio;
    // The modulo reuses clips once there are more voices than clips, so 64 voices do not need 64
    // clips.
    for (int i = 0; i < state.range(0); ++i)
        audio.Play(clips[static_cast<std::size_t>(i) % clips.size()], true);
    // Two floats for each of the 1024 frames, 2048 in all.
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        audio.Mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixBlock)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
