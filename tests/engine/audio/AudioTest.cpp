/*
 * Plays short generated clips through Audio and inspects the samples that Mix writes. Constant and
 * Ramp make clips whose output can be worked out by hand, MixFrames pulls a block and moves every
 * playing voice forward, and Peak sums up loudness. Because volume changes and stops are ramped
 * over a block, several tests mix one block and discard it before they measure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// The samples are interleaved, so a clip holds frames times channels of them.
[[nodiscard]] AudioClip Constant(float value, std::size_t frames, int channels = 1,
                                 std::string name = "constant") {
    return AudioClip(std::move(name), channels, std::vector<float>(frames * channels, value));
}

// Rises from 0 to just under 0.5 with no value repeated, so a mixed sample tells which frame it
// came from.
[[nodiscard]] AudioClip Ramp(std::size_t frames) {
    std::vector<float> s(frames);
    for (std::size_t i = 0; i < frames; ++i) s[i] = static_cast<float>(i) / static_cast<float>(frames) * 0.5f;
    return AudioClip("ramp", 1, std::move(s));
}

[[nodiscard]] std::vector<float> MixFrames(Audio& audio, int frames) {
    // Two floats per frame, left then right. The buffer starts at 7, far outside the legal range,
    // so any sample that Mix left unwritten would stand out.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 7.f);
    audio.Mix(out.data(), frames);
    return out;
}

[[nodiscard]] float Peak(const std::vector<float>& s) {
    float peak = 0;
    for (float x : s) peak = std::max(peak, std::abs(x));
    return peak;
}

TEST(Audio, VoiceInSilencedGroupMixesToSilence) {
    Audio audio;
    audio.mixer().SetFloat("SoundVolume", -80.f);
    const auto clip = Constant(0.5f, 4000);
    audio.PlayOneShot(clip);
    EXPECT_EQ(Peak(MixFrames(audio, 512)), 0.f);
    // Same clip, other group: silencing SoundVolume must not touch MusicVolume.
    const auto music = audio.Play(clip, true, 1.f, "MusicVolume");
    EXPECT_NEAR(Peak(MixFrames(audio, 512)), 0.5f, 1e-6f);
    audio.mixer().SetFloat("MusicVolume", -80.f);
    (void)MixFrames(audio, 512);  // ramps down
    EXPECT_EQ(Peak(MixFrames(audio, 512)), 0.f);
    // A silenced voice goes on playing, so it can be heard again when the level comes back.
    EXPECT_TRUE(audio.IsPlaying(music));
}

TEST(Audio, OneShotEndsAfterItsLength) {
    Audio audio;
    const auto voice = audio.PlayOneShot(Constant(0.25f, 1000));
    ASSERT_TRUE(voice.valid());
    // Stops one frame short of the end. The next block then starts with the last frame, and
    // second[2], the left sample after it, is already silence.
    const auto first = MixFrames(audio, 999);
    EXPECT_TRUE(audio.IsPlaying(voice));
    EXPECT_FLOAT_EQ(first.back(), 0.25f);
    const auto second = MixFrames(audio, 10);
    EXPECT_FLOAT_EQ(second[0], 0.25f);
    EXPECT_EQ(second[2], 0.f);
    EXPECT_FALSE(audio.IsPlaying(voice));
    EXPECT_EQ(audio.PlayingCount(), 0u);
}

TEST(Audio, LoopKeepsPlayingAndWraps) {
    Audio audio;
    const auto clip = Ramp(100);
    const auto voice = audio.Play(clip, true, 1.f, "SoundVolume");
    // Two and a half rounds of the 100 frames, so the next block must go on at frame 50. The mono
    // clip goes to both channels.
    const auto out = MixFrames(audio, 250);
    EXPECT_TRUE(audio.IsPlaying(voice));
    for (std::size_t i = 0; i < 250; ++i) {
        ASSERT_FLOAT_EQ(out[2 * i], clip.samples()[i % 100]) << i;
        ASSERT_FLOAT_EQ(out[2 * i + 1], clip.samples()[i % 100]) << i;
    }
    const auto next = MixFrames(audio, 1);
    EXPECT_FLOAT_EQ(next[0], clip.samples()[50]);
}

TEST(Audio, StereoClipKeepsItsChannels) {
    Audio audio;
    audio.PlayOneShot(AudioClip("lr", 2, {0.1f, -0.2f, 0.1f, -0.2f}));
    const auto out = MixFrames(audio, 2);
    EXPECT_EQ(out, (std::vector<float>{0.1f, -0.2f, 0.1f, -0.2f}));
}

TEST(Audio, MixStaysInRangeWithManyVoices) {
    Audio audio;
    std::vector<AudioClip> clips;
    for (const Waveform wave : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Noise})
        clips.push_back(Synth::Make({.layers = {{.wave = wave, .hz = 220, .gate = 0.3f}}, .peak = 1.f}));
    // Each voice plays a full-scale clip at volume 4, so the plain sum would be far beyond the
    // range.
    for (std::size_t i = 0; i < Audio::kMaxVoices; ++i)
        audio.Play(clips[i % clips.size()], true, 4.f, "SoundVolume");
    // One request more than there are voices, made while every voice is taken by a loop.
    audio.Play(Constant(1.f, 44100), true, 1.f, "SoundVolume");
    for (int block = 0; block < 50; ++block) {
        const auto out = MixFrames(audio, 512);
        for (float x : out) ASSERT_TRUE(x >= -1.f && x <= 1.f) << x;
    }
}

TEST(Audio, StopFadesOutWithinOneBlock) {
    Audio audio;
    const auto voice = audio.Play(Constant(0.5f, 10000), true, 1.f, "SoundVolume");
    (void)MixFrames(audio, 64);
    audio.Stop(voice);
    // The handle counts as stopped at once, although the sound still fades through the next block.
    EXPECT_FALSE(audio.IsPlaying(voice));
    const auto fade = MixFrames(audio, 100);
    // Index 100 is the left sample of frame 50, halfway through the fade, and index 198 that of
    // frame 99, the last.
    EXPECT_GT(fade[0], fade[100]);
    EXPECT_NEAR(fade[198], 0.f, 1e-6f);
    EXPECT_EQ(Peak(MixFrames(audio, 64)), 0.f);
}

TEST(Audio, SetVolumeAndStopAll) {
    Audio audio;
    const auto a = audio.Play(Constant(0.4f, 1000), true, 1.f, "SoundVolume");
    const auto b = audio.PlayOneShot(Constant(0.2f, 1000), 0.5f);
    // Index 14 is the left sample of the last of 8 frames: 0.4 + 0.2 * 0.5 = 0.5. After the change
    // below it is 0.4 * 0.5 + 0.1 = 0.3.
    EXPECT_NEAR(MixFrames(audio, 8)[14], 0.5f, 1e-6f);
    audio.SetVolume(a, 0.5f);
    (void)MixFrames(audio, 8);
    EXPECT_NEAR(MixFrames(audio, 8)[14], 0.3f, 1e-6f);
    audio.StopAll();
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_FALSE(audio.IsPlaying(b));
    (void)MixFrames(audio, 8);
    EXPECT_EQ(Peak(MixFrames(audio, 8)), 0.f);
}

TEST(Audio, OldestOneShotGivesWayWhenFull) {
    Audio audio;
    const auto clip = Constant(0.001f, 1000);
    const auto loop = audio.Play(clip, true, 1.f, "MusicVolume");
    const auto oldest = audio.PlayOneShot(clip);
    // Starts at 2 because the loop and the oldest one-shot already hold two voices.
    for (std::size_t i = 2; i < Audio::kMaxVoices; ++i) audio.PlayOneShot(clip);
    const auto newest = audio.PlayOneShot(clip);
    EXPECT_EQ(audio.PlayingCount(), Audio::kMaxVoices);
    // The loop was started first, yet it is spared: only one-shots give way here.
    EXPECT_TRUE(audio.IsPlaying(loop));
    EXPECT_FALSE(audio.IsPlaying(oldest));
    EXPECT_TRUE(audio.IsPlaying(newest));
}

TEST(Audio, RefusesEmptyClip) {
    LogCapture log;
    Audio audio;
    EXPECT_FALSE(audio.PlayOneShot(AudioClip()).valid());
    EXPECT_EQ(log.Count("Audio: cannot play empty clip"), 1u);
}

TEST(Audio, FindsRegisteredClipsByName) {
    LogCapture log;
    Audio audio;
    audio.AddClip(Constant(0.1f, 10, 1, "click"));
    audio.AddClip(Constant(0.2f, 20, 1, "click"));
    const AudioClip* click = audio.FindClip("click");
    ASSERT_NE(click, nullptr);
    // The second clip replaced the first under the same name, and its 20 frames tell them apart.
    EXPECT_EQ(click->frames(), 20u);
    EXPECT_EQ(audio.FindClip("missing"), nullptr);
    EXPECT_TRUE(log.Contains("Audio: no clip named 'missing'"));
}

TEST(Audio, VoiceOutlivesTheClipItWasGiven) {
    Audio audio;
    {
        const auto clip = Constant(0.3f, 100);
        // The clip is destroyed at the end of this block, before anything is mixed, so the voice
        // has to keep the samples alive itself.
        audio.PlayOneShot(clip);
    }
    EXPECT_FLOAT_EQ(MixFrames(audio, 1)[0], 0.3f);
}

}  // namespace
}  // namespace engine
