/*
 * Drives a virtual clock by hand through BeginFrame and reads back its scaled and unscaled times
 * and the fixed steps that TakeFixedStep hands out, so results depend on no real time.
 */
#include <gtest/gtest.h>

#include "engine/time/Clock.h"

using namespace engine;

TEST(Clock, VirtualClockAdvancesFixedStepAndScales) {
    Clock c = Clock::Virtual(0.1);
    c.BeginFrame();
    EXPECT_NEAR(c.deltaTime(), 0.1, 1e-6);
    c.timeScale(0.5f);
    c.BeginFrame();
    EXPECT_NEAR(c.deltaTime(), 0.05, 1e-6);
    EXPECT_NEAR(c.unscaledDeltaTime(), 0.1, 1e-6);
    c.timeScale(0);
    c.BeginFrame();
    // The frames add 0.1, 0.05 and 0 of scaled time, giving 0.15, while unscaled time grows by 0.1
    // on all three.
    EXPECT_NEAR(c.time(), 0.15, 1e-9);
    EXPECT_NEAR(c.unscaledTime(), 0.3, 1e-9);
    EXPECT_EQ(c.frameCount(), 3u);
}

TEST(Clock, FixedStepsFollowScaledTime) {
    Clock c = Clock::Virtual(0.05);
    c.fixedDeltaTime(0.02);
    int steps = 0;
    for (int i = 0; i < 10; ++i) {
        c.BeginFrame();
        while (c.TakeFixedStep()) ++steps;
    }
    EXPECT_EQ(steps, 25);  // 0.5 s of game time in 0.02 s steps
}

TEST(Clock, LongStallIsClamped) {
    Clock c = Clock::Virtual();
    c.BeginFrame(5.0);
    EXPECT_NEAR(c.deltaTime(), 1.0 / 3.0, 1e-6);
}

TEST(Clock, AWaitOnPurposeCountsInFullButOwesNoBurstOfFixedSteps) {
    Clock c = Clock::Virtual(0.05);
    c.fixedDeltaTime(0.02);
    c.Waited(10.0);
    c.BeginFrame();
    EXPECT_NEAR(c.unscaledDeltaTime(), 10.05, 1e-6) << "the wait and the frame's own step";
    EXPECT_NEAR(c.time(), 10.05, 1e-6);
    int steps = 0;
    while (c.TakeFixedStep()) ++steps;
    // The 10.05 s frame would owe 502 steps of 0.02 s; a third of a second holds 16 whole ones.
    EXPECT_EQ(steps, 16) << "no more than a longest frame's worth (1/3 s)";
    c.BeginFrame();
    EXPECT_NEAR(c.deltaTime(), 0.05, 1e-6) << "the wait counts once";
    c.BeginFrame(5.0);
    EXPECT_NEAR(c.deltaTime(), 1.0 / 3.0, 1e-6) << "a stall that was no wait is still clamped";
}
