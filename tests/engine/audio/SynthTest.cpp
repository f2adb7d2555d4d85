#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "engine/audio/DefaultSoundRecipes.h"
#include "engine/audio/Synth.h"
#include "engine/audio/WavFile.h"

namespace engine {
namespace {

[[nodiscard]] float Rms(std::span<const float> s) {
    double sum = 0;
    for (float x : s) sum += static_cast<double>(x) * x;
    return s.empty() ? 0.f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

[[nodiscard]] double Mean(std::span<const float> s) {
    double sum = 0;
    for (float x : s) sum += x;
    return s.empty() ? 0.0 : sum / static_cast<double>(s.size());
}

[[nodiscard]] int ZeroCrossings(std::span<const float> s) {
    int count = 0;
    for (std::size_t i = 1; i < s.size(); ++i) count += (s[i - 1] < 0) != (s[i] < 0);
    return count;
}

[[nodiscard]] float Roughness(std::span<const float> s) {
    double sum = 0;
    for (std::size_t i = 1; i < s.size(); ++i) sum += std::abs(s[i] - s[i - 1]);
    return static_cast<float>(sum / static_cast<double>(s.size()));
}

[[nodiscard]] std::size_t Frames(float seconds) {
    return static_cast<std::size_t>(std::lround(seconds * 44100.f));
}

TEST(Synth, MakesEveryDefaultClip) {
    std::set<std::string> names;
    for (const auto& clip : Synth::MakeDefaultClips()) names.insert(clip.name());
    const std::set<std::string> expected = {"click",          "cash",
                                            "wrongMatch",     "noMatch",
                                            "timeOut",        "strippedExplosion",
                                            "colorBombExpl",  "explosion2",
                                            "boostBomb",      "boostColorReplace",
                                            "destroyPackage", "complete1",
                                            "complete2",      "match",
                                            "fall",           "swap",
                                            "music"};
    EXPECT_EQ(names, expected);
}

TEST(Synth, DefaultClipsAreAudibleAndClean) {
    for (const auto& clip : Synth::MakeDefaultClips()) {
        SCOPED_TRACE(clip.name());
        const auto s = clip.samples();
        ASSERT_FALSE(clip.empty());
        EXPECT_GT(Rms(s), 0.03f);
        EXPECT_LE(
            *std::max_element(s.begin(), s.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }),
            1.f);
        EXPECT_LT(std::abs(Mean(s)), 0.005);
        EXPECT_LT(clip.seconds(), clip.name() == "music" ? 20.f : 2.f);
        if (clip.name() != "music") {
            EXPECT_LT(std::abs(s.front()), 0.02f);
            EXPECT_LT(std::abs(s.back()), 0.001f);
        }
    }
}

TEST(Synth, SameRecipeGivesSameSamples) {
    const auto first = Synth::MakeDefaultClips();
    const auto second = Synth::MakeDefaultClips();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(first[i].name());
        EXPECT_TRUE(std::ranges::equal(first[i].samples(), second[i].samples()));
    }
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

TEST(Synth, MusicLoopsSeamlessly) {
    const auto clips = Synth::MakeDefaultClips();
    const auto music =
        std::find_if(clips.begin(), clips.end(), [](const AudioClip& c) { return c.name() == "music"; });
    ASSERT_NE(music, clips.end());
    ASSERT_EQ(music->channels(), 2);
    EXPECT_EQ(music->frames(), Frames(64 * 0.15f));
    const auto s = music->samples();
    float largestStep = 0;
    for (std::size_t i = 2; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 2]));
    for (std::size_t c = 0; c < 2; ++c) EXPECT_LE(std::abs(s[c] - s[s.size() - 2 + c]), largestStep);
    EXPECT_LT(std::abs(s[0] - s[s.size() - 2]), 0.05f);
}

TEST(Synth, SweepMovesThePitch) {
    const auto clip =
        Synth::Make({.layers = {{.hz = 200, .endHz = 800, .gate = 1.f, .envelope = {0.01f, 0, 1, 0.01f}}}});
    const auto s = clip.samples();
    const int early = ZeroCrossings(s.subspan(Frames(0.05f), Frames(0.1f)));
    const int late = ZeroCrossings(s.subspan(Frames(0.85f), Frames(0.1f)));
    EXPECT_NEAR(early, 2 * 0.1 * 200 * std::pow(4.0, 0.1), 6);
    EXPECT_NEAR(late, 2 * 0.1 * 200 * std::pow(4.0, 0.9), 12);
}

TEST(Synth, LowPassSmoothsNoise) {
    SynthRecipe recipe{.layers = {{.wave = Waveform::Noise, .hz = 0, .gate = 0.3f}}};
    const float raw = Roughness(Synth::Make(recipe).samples());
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
    EXPECT_EQ(clip.frames(), Frames(0.37f));
    EXPECT_GT(Rms(s.subspan(0, Frames(0.05f))), 0.1f);
    EXPECT_LT(Rms(s.subspan(Frames(0.08f), Frames(0.1f))), 1e-3f);
    EXPECT_GT(Rms(s.subspan(Frames(0.2f), Frames(0.15f))), 0.1f);
}

TEST(Synth, StereoLayersFollowTheirPan) {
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

// Run by hand: --gtest_also_run_disabled_tests --gtest_filter='SynthListening*', then
// `sox /tmp/tavorin_audio/<name>.wav -n stat`.
TEST(SynthListening, DISABLED_WritesDefaultClipsToTmp) {
    const std::filesystem::path dir = "/tmp/tavorin_audio";
    std::filesystem::create_directories(dir);
    std::vector<float> all;
    for (const auto& clip : Synth::MakeDefaultClips()) {
        EXPECT_TRUE(WavFile::Write(dir / (clip.name() + ".wav"), clip));
        const auto s = clip.samples();
        for (std::size_t i = 0; i < clip.frames(); ++i) {
            all.push_back(s[i * clip.channels()]);
            all.push_back(s[i * clip.channels() + clip.channels() - 1]);
        }
        all.insert(all.end(), Frames(0.3f) * 2, 0.f);
        if (clip.name() == "music") {
            std::vector<float> twice(s.begin(), s.end());
            twice.insert(twice.end(), s.begin(), s.end());
            EXPECT_TRUE(WavFile::Write(dir / "music_twice.wav", twice, 2));
        }
    }
    EXPECT_TRUE(WavFile::Write(dir / "all.wav", all, 2));
}

}  // namespace
}  // namespace engine
