/*
 * Checks two flight effects against a running scene: an object that travels to a point while a
 * level controller lists it, and a trail that flies to a piece, reports its arrival and later
 * removes itself. The tests create components directly, start the flight, then advance engine time
 * in steps and look at the state in between. The shared controller links the two, since it holds
 * the list of flights and the flag that cuts a trail short.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/FreshStatics.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/AnimateItems.h"
#include "zestora/level/TrailEffect.h"

namespace {

using Zestora::Scripts::Core::LevelManager;
using Zestora::Scripts::Items::Item;
using Zestora::Scripts::Level::AnimateItems;
using Zestora::Scripts::Level::TrailEffect;

class FlightTest : public ::testing::Test {
protected:
    // Declared first, so it is constructed before the engine and destroyed after it.
    testsupport::FreshStatics fresh_;
    engine::Engine e;
    LevelManager& controller = e.activeScene().CreateObject("Controller").AddComponent<LevelManager>();
};

TEST_F(FlightTest, AnimateItemsIsListedWhileItFlies) {
    auto& flight = e.activeScene().CreateObject("Flight").AddComponent<AnimateItems>();
    flight.target = true;
    ASSERT_EQ(controller.animateItems.size(), 1u);
    flight.Fly({3, 0, 0}, 0.5f);
    // Half of the 0.5 s flight to x = 3 puts the object near 1.5; the 0.2 tolerance leaves room
    // for frame steps.
    e.RunSeconds(0.25);
    EXPECT_NEAR(flight.transform().position().x, 1.5f, 0.2f);
    // This brings the total to 0.75 s, past the end of the flight, so the list must be empty
    // again.
    e.RunSeconds(0.5);
    EXPECT_TRUE(controller.animateItems.empty());
}

TEST_F(FlightTest, TrailArrivesInHalfASecondThenLingersFiveSeconds) {
    auto& piece = e.activeScene().CreateObject("Piece").AddComponent<Item>();
    piece.transform().position({4, -3, 0});
    auto& trail = e.activeScene().CreateObject("Trail").AddComponent<TrailEffect>();
    trail.target = piece.handle<Item>();
    Item* arrived = nullptr;
    double arrivedAt = -1;
    trail.StartAnim([&](Item* target) {
        arrived = target;
        arrivedAt = e.clock().time();
    });
    e.RunSeconds(0.7);
    EXPECT_EQ(arrived, &piece);
    EXPECT_NEAR(arrivedAt, 0.5, 0.05);
    EXPECT_EQ(trail.transform().position(), piece.transform().position());
    // At 4.7 s the trail is still inside its 0.5 s flight plus 5 s of lingering; the next second
    // takes it to 5.7 s, beyond 5.5 s.
    e.RunSeconds(4.0);
    EXPECT_NE(e.activeScene().Find("Trail"), nullptr);
    e.RunSeconds(1.0);
    EXPECT_EQ(e.activeScene().Find("Trail"), nullptr);
}

TEST_F(FlightTest, TrailStopsFlyingWhenTheWinIsSkipped) {
    auto& piece = e.activeScene().CreateObject("Piece").AddComponent<Item>();
    piece.transform().position({4, 0, 0});
    auto& trail = e.activeScene().CreateObject("Trail").AddComponent<TrailEffect>();
    trail.target = piece.handle<Item>();
    bool called = false;
    trail.StartAnim([&](Item*) { called = true; });
    e.RunSeconds(0.1);
    // The flag is set 0.1 s into a 0.5 s flight, so the arrival callback is still pending and must
    // stay uncalled through the next second.
    controller.skipWin = true;
    e.RunSeconds(1.0);
    EXPECT_FALSE(called);
}

}  // namespace
