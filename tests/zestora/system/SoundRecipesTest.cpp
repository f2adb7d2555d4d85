/*
 * Checks the clips that MakeSoundClips builds: their names, loudness, length, repeatability and
 * the loop of the music. Each test makes its own clips, so the tests share no state and can run in
 * any order. Rms, Mean and Frames turn samples or seconds into numbers that the tests can bound.
 * The last test is disabled by default and writes the clips as WAV files for listening.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <span>
#include <string>

#include "engine/audio/WavFile.h"
#include "zestora/system/SoundRecipes.h"

namespace Zestora::Scripts::System {
namespace {

[[nodiscard]] float Rms(std::span<const float> s) {
    // Summed in double, because a long clip adds hundreds of thousands of small squares and a
    // float total would lose the late ones.
    double sum = 0;
    for (float x : s) sum += static_cast<double>(x) * x;
    // An empty span gives 0 instead of dividing zero by zero.
    return s.empty() ? 0.f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

[[nodiscard]] double Mean(std::span<const float> s) {
    double sum = 0;
    for (float x : s) sum += x;
    return s.empty() ? 0.0 : sum / static_cast<double>(s.size());
}

[[nodiscard]] std::size_t Frames(float seconds) {
    // Rounds instead of cutting off, so a product that lands just below a whole frame keeps that
    // frame: 0.3 s gives 13230.
    return static_cast<std::size_t>(std::lround(seconds * 44100.f));
}

TEST(SoundRecipes, MakesEveryGameClip) {
    std::set<std::string> names;
    for (const auto& clip : MakeSoundClips()) names.insert(clip.name());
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

TEST(SoundRecipes, ClipsAreAudibleAndClean) {
    for (const auto& clip : MakeSoundClips()) {
        SCOPED_TRACE(clip.name());
        const auto s = clip.samples();
        // Must stop the test here when it fails, since max_element, front and back below need at
        // least one sample.
        ASSERT_FALSE(clip.empty());
        EXPECT_GT(Rms(s), 0.03f);
        EXPECT_LE(
            *std::max_element(s.begin(), s.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }),
            1.f);
        // A mean away from zero would be a constant offset, which costs headroom and can be heard
        // as a thump at start and stop.
        EXPECT_LT(std::abs(Mean(s)), 0.005);
        EXPECT_LT(clip.seconds(), clip.name() == "music" ? 20.f : 2.f);
        // One-shot clips must start and end near silence or they click. The music is exempt
        // because it runs on into its own start.
        if (clip.name() != "music") {
            EXPECT_LT(std::abs(s.front()), 0.02f);
            EXPECT_LT(std::abs(s.back()), 0.001f);
        }
    }
}

TEST(SoundRecipes, SameRecipeGivesSameSamples) {
    const auto first = MakeSoundClips();
    const auto second = MakeSoundClips();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(first[i].name());
        // Exact equality, with no tolerance: noise in a recipe has to come from a repeatable
        // sequence.
        EXPECT_TRUE(std::ranges::equal(first[i].samples(), second[i].samples()));
    }
}

TEST(SoundRecipes, MusicLoopsSeamlessly) {
    const auto clips = MakeSoundClips();
    const auto music = std::find_if(clips.begin(), clips.end(),
                                    [](const engine::AudioClip& c) { return c.name() == "music"; });
    ASSERT_NE(music, clips.end());
    ASSERT_EQ(music->channels(), 2);
    // 64 steps of 0.15 s are 9.6 s, or 423360 frames.
    EXPECT_EQ(music->frames(), Frames(64 * 0.15f));
    const auto s = music->samples();
    float largestStep = 0;
    // Samples are interleaved left and right, so the previous sample of the same channel is two
    // back.
    for (std::size_t i = 2; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 2]));
    // The jump from the last frame to the first may be no larger than the largest jump inside the
    // clip, or the seam would stand out.
    for (std::size_t c = 0; c < 2; ++c) EXPECT_LE(std::abs(s[c] - s[s.size() - 2 + c]), largestStep);
    EXPECT_LT(std::abs(s[0] - s[s.size() - 2]), 0.05f);
}

// Run by hand: --gtest_also_run_disabled_tests --gtest_filter='SoundListening*', then
// `sox /tmp/tavorin_audio/<name>.wav -n stat`.
TEST(SoundListening, DISABLED_WritesGameClipsToTmp) {
    const std::filesystem::path dir = "/tmp/tavorin_audio";
    std::filesystem::create_directories(dir);
    std::vector<float> all;
    for (const auto& clip : MakeSoundClips()) {
        EXPECT_TRUE(engine::WavFile::Write(dir / (clip.name() + ".wav"), clip));
        const auto s = clip.samples();
        for (std::size_t i = 0; i < clip.frames(); ++i) {
            // Works for mono and stereo: with one channel both lines push the same sample, with
            // two they push left and then right.
            all.push_back(s[i * clip.channels()]);
            all.push_back(s[i * clip.channels() + clip.channels() - 1]);
        }
        all.insert(all.end(), Frames(0.3f) * 2, 0.f);
        if (clip.name() == "music") {
            // Two rounds back to back put the loop seam in the middle of the file, where it can be
            // heard.
            std::vector<float> twice(s.begin(), s.end());
            twice.insert(twice.end(), s.begin(), s.end());
            EXPECT_TRUE(engine::WavFile::Write(dir / "music_twice.wav", twice, 2));
        }
    }
    EXPECT_TRUE(engine::WavFile::Write(dir / "all.wav", all, 2));
}

}  // namespace
}  // namespace Zestora::Scripts::System
