#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tavorin/tutorial/TavHandTutorial.h"

namespace {

using Tavorin::Scripts::Tutorial::TavHandTutorial;

struct SweepCase {
    double seconds;
    float x;  // where the hand is then, on its way from 0.5 to 2.5
};

class HandSweep : public ::testing::TestWithParam<SweepCase> {};

// From (0, 0) to (2, 0): both points moved by (0.5, -0.5), two units at four units a second.
TEST_P(HandSweep, MovesAtFourUnitsASecondAndStartsAgainAtTheEnd) {
    engine::Engine e;
    auto& hand = e.activeScene().CreateObject("Hand").AddComponent<TavHandTutorial>();
    hand.PrepareAnimateHand({0, 0, 5}, {2, 0, 5});
    e.RunSeconds(GetParam().seconds);
    const engine::Vector3 at = hand.transform().position();
    EXPECT_NEAR(at.x, GetParam().x, 0.1f);
    EXPECT_NEAR(at.y, -0.5f, 1e-4f);
    EXPECT_EQ(at.z, 0);
    EXPECT_TRUE(hand.sweeping());
}

INSTANTIATE_TEST_SUITE_P(Times, HandSweep,
                         ::testing::Values(SweepCase{0.25, 1.5f}, SweepCase{0.45, 2.3f},
                                           // the second sweep starts from the given start again
                                           SweepCase{0.8, 0.5f + 4 * (0.8f - 0.54f)}));

TEST(HandSweepStop, ADisabledHandStaysWhereItWas) {
    engine::Engine e;
    auto& hand = e.activeScene().CreateObject("Hand").AddComponent<TavHandTutorial>();
    hand.PrepareAnimateHand({0, 0, 0}, {2, 0, 0});
    e.RunSeconds(0.2);
    hand.enabled(false);
    const float x = hand.transform().position().x;
    e.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(hand.transform().position().x, x);
    EXPECT_FALSE(hand.sweeping());
}

}  // namespace
