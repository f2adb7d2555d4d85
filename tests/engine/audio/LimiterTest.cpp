/*
 * Checks that the Limiter turns its gain down for loud stereo blocks, lets it recover on quiet
 * ones, and silences samples that aren't finite.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/audio/Limiter.h"

namespace engine {
namespace {

TEST(Limiter, HoldsPeaksUnderThresholdThenRecovers) {
    Limiter limiter;
    std::vector<float> loud(2 * 100, 3.f);
    limiter.Process(loud.data(), 100);
    for (float x : loud) EXPECT_LE(x, Limiter::kThreshold + 1e-6f);
    EXPECT_NEAR(limiter.gain(), Limiter::kThreshold / 3.f, 1e-6f);
    // At 44,100 frames the gain has time to climb back to nearly 1.
    std::vector<float> quiet(2 * 44100, 0.5f);
    limiter.Process(quiet.data(), 44100);
    EXPECT_NEAR(quiet.back(), 0.5f, 1e-3f);
}

TEST(Limiter, ReplacesNonFiniteSamplesWithSilence) {
    Limiter limiter;
    float frame[2] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    limiter.Process(frame, 1);
    EXPECT_EQ(frame[0], 0.f);
    EXPECT_EQ(frame[1], 0.f);
    // The infinity must not count as a peak, or the gain would drop for the sound that follows.
    EXPECT_EQ(limiter.gain(), 1.f);
}

}  // namespace
}  // namespace engine
