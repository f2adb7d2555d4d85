/*
 * Builds clips from recipes with Synth::Make and measures them instead of comparing stored
 * samples. Rms shows whether a stretch sounds at all, ZeroCrossings estimates pitch and Roughness
 * shows how much high-frequency content is left. Frames turns seconds into positions, so a test
 * can cut out the stretch it wants to measure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.h"

namespace engine {
namespace {

[[nodiscard]] float Rms(std::span<const float> s) {
    double sum = 0;
    for (float x : s) sum += static_cast<double>(x) * x;
    return s.empty() ? 0.f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// Zero counts as positive. A plain wave crosses twice per cycle, so 200 Hz gives about 40
// crossings in 0.1 s.
[[nodiscard]] int ZeroCrossings(std::span<const float> s) {
    int count = 0;
    for (std::size_t i = 1; i < s.size(); ++i) count += (s[i - 1] < 0) != (s[i] < 0);
    return count;
}

// The average step between neighboring samples. The clip must not be empty, since the sum is
// divided by its size.
[[nodiscard]] float Roughness(std::span<const float> s) {
    double sum = 0;
    for (std::size_t i = 1; i < s.size(); ++i) sum += std::abs(s[i] - s[i - 1]);
    return static_cast<float>(sum / static_cast<double>(s.size()));
}

[[nodiscard]] std::size_t Frames(float seconds) {
    return static_cast<std::size_t>(std::lround(seconds * 44100.f));
}

TEST(Synth, NoiseFollowsTheSeed) {
    SynthRecipe recipe{.layers = {{.wave = Waveform::Noise, .hz = 0, .gate = 0.05f}}, .seed = 3};
    const auto a = Synth::Make(recipe);
    const auto b = Synth::Make(recipe);
    recipe.seed = 4;
    const auto c = Synth::Make(recipe);
    EXPECT_TRUE(std::ranges::equal(a.samples(), b.samples()));
    EXPECT_FALSE(std::ranges::equal(a.samples(), c.samples()));
}

TEST(Synth, SweepMovesThePitch) {
    const auto clip =
        Synth::Make({.layers = {{.hz = 200, .endHz = 800, .gate = 1.f, .envelope = {0.01f, 0, 1, 0.01f}}}});
    const auto s = clip.samples();
    // The window is centered on 0.1 s of a one-second sweep. The pitch grows by a factor of 4^t,
    // so it is about 230 Hz here, or 46 crossings; around 0.9 s it is about 696 Hz, or 139
    // crossings.
    const int early = ZeroCrossings(s.subspan(Frames(0.05f), Frames(0.1f)));
    const int late = ZeroCrossings(s.subspan(Frames(0.85f), Frames(0.1f)));
    EXPECT_NEAR(early, 2 * 0.1 * 200 * std::pow(4.0, 0.1), 6);
    EXPECT_NEAR(late, 2 * 0.1 * 200 * std::pow(4.0, 0.9), 12);
}

TEST(Synth, LowPassSmoothsNoise) {
    SynthRecipe recipe{.layers = {{.wave = Waveform::Noise, .hz = 0, .gate = 0.3f}}};
    const float raw = Roughness(Synth::Make(recipe).samples());
    // The seed stays the same, so both clips start from the same noise and differ only by the
    // filter.
    recipe.layers[0].cutoffHz = 500;
    const float filtered = Roughness(Synth::Make(recipe).samples());
    EXPECT_LT(filtered, raw * 0.2f);
}

TEST(Synth, ArpeggioFollowsNotesRestsAndHolds) {
    const auto clip = Synth::Make({.layers = {{.hz = 440,
                                               .gate = 0.05f,
                                               .notes = {0, kRest, 0, kHold},
                                               .step = 0.1f,
                                               .envelope = {0.002f, 0.01f, 0.8f, 0.02f}}}});
    const auto s = clip.samples();
    // The last note starts at 0.2 s and is held through the step at 0.3 s; adding the 0.05 s gate
    // and the 0.02 s release gives 0.37 s.
    EXPECT_EQ(clip.frames(), Frames(0.37f));
    EXPECT_GT(Rms(s.subspan(0, Frames(0.05f))), 0.1f);
    // The first note has died away by 0.07 s and the next starts at 0.2 s, so 0.08 to 0.18 s lies
    // wholly in the rest.
    EXPECT_LT(Rms(s.subspan(Frames(0.08f), Frames(0.1f))), 1e-3f);
    EXPECT_GT(Rms(s.subspan(Frames(0.2f), Frames(0.15f))), 0.1f);
}

TEST(Synth, StereoLayersFollowTheirPan) {
    // A pan of -1 is fully left, so the right channel should carry next to nothing.
    const auto clip = Synth::Make({.layers = {{.hz = 300, .gate = 0.2f, .pan = -1.f}}, .channels = 2});
    ASSERT_EQ(clip.channels(), 2);
    float left = 0, right = 0;
    for (std::size_t i = 0; i < clip.frames(); ++i) {
        left = std::max(left, std::abs(clip.samples()[2 * i]));
        right = std::max(right, std::abs(clip.samples()[2 * i + 1]));
    }
    EXPECT_GT(left, 0.5f);
    EXPECT_LT(right, 1e-4f);
}

}  // namespace
}  // namespace engine
