/*
 * Checks how Mixer turns decibels into gain and keeps a level under each name, where a later
 * SetFloat replaces an earlier one.
 */
#include <gtest/gtest.h>

#include "engine/audio/Mixer.h"

namespace engine {
namespace {

TEST(Mixer, ConvertsDecibelsToGain) {
    struct Case {
        float db;
        float gain;
    };
    // Gain is 10^(dB / 20), so -20 gives 0.1. Levels above 0 are held at 1, and -80 or less is
    // full silence.
    const Case cases[] = {{1.f, 1.f},    {0.f, 1.f},   {-6.f, 0.501187f},
                          {-20.f, 0.1f}, {-80.f, 0.f}, {-200.f, 0.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.db);
        EXPECT_NEAR(Mixer::DbToGain(c.db), c.gain, 1e-5f);
    }
}

TEST(Mixer, KeepsNamedLevels) {
    Mixer mixer;
    float value = 42.f;
    EXPECT_FALSE(mixer.GetFloat("MusicVolume", value));
    EXPECT_EQ(value, 42.f);
    mixer.SetFloat("MusicVolume", -80.f);
    mixer.SetFloat("SoundVolume", 1.f);
    mixer.SetFloat("SoundVolume", -6.f);
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -80.f);
    ASSERT_TRUE(mixer.GetFloat("SoundVolume", value));
    EXPECT_EQ(value, -6.f);
    EXPECT_EQ(mixer.Gain("MusicVolume"), 0.f);
    EXPECT_NEAR(mixer.Gain("SoundVolume"), 0.501187f, 1e-5f);
    // A name that was never set plays at full gain.
    EXPECT_EQ(mixer.Gain("NeverSet"), 1.f);
}

}  // namespace
}  // namespace engine
