/*
 * Sends the map's marker along its path and checks timing, shape, direction and refusal. Move()
 * takes a start object, a target object and a callback; running the engine's frames then carries
 * the marker along the curve until the callback reports the arrival. Path counts its waypoints
 * from 0, while levels count from 1.
 */
#include "zestora/map/MapFixture.h"
#include "zestora/map/WaypointsMover.h"

namespace map_test {
namespace {

class WaypointsMoverTest : public MapFixture {};

TEST_F(WaypointsMoverTest, WalksThroughEveryWaypointAtItsSpeedAndArrivesOnce) {
    Build(5);
    float length = 0;
    // Five waypoints have four parts between them, each measured along the curve.
    for (int i = 0; i < 4; ++i) length += marker->Path.PartLength(i, i + 1);
    int arrived = 0;
    marker->Move(buttons[0]->PathPivot.get(), buttons[4]->PathPivot.get(), [&arrived] { ++arrived; });
    const double start = Engine().clock().time();
    ASSERT_TRUE(Engine().RunUntil([&arrived] { return arrived > 0; }, 2000));
    const double seconds = Engine().clock().time() - start;
    // Arrival is only noticed when a frame runs, so the time may be off by up to two frames of a
    // sixtieth of a second.
    EXPECT_NEAR(seconds, length / marker->Speed, 2.0 / 60.0);
    EXPECT_EQ(MarkerAt(), PointOf(5));
    // The extra frames would expose a callback that fires again after the arrival.
    Engine().RunFrames(10);
    EXPECT_EQ(arrived, 1);
}

TEST_F(WaypointsMoverTest, TheCurvedPathPassesThroughTheWaypointsAndBendsBetweenThem) {
    Build(4);
    const Map::Path& path = marker->Path;
    EXPECT_EQ(path.Evaluate(0, 1, 0), PointOf(1));
    EXPECT_EQ(path.Evaluate(0, 1, 1), PointOf(2));
    // Straight would be the chord's midpoint; the curve bends towards the next waypoint's side.
    const engine::Vector2 mid = path.Evaluate(0, 1, 0.5f);
    const engine::Vector2 chord = (PointOf(1) + PointOf(2)) * 0.5f;
    EXPECT_GT(engine::Vector2::Distance(mid, chord), 0.01f);
    // The straight distance from (-1, 2) to (1, 4) is about 2.83; a part that bends must be
    // longer.
    EXPECT_GT(path.PartLength(0, 1), engine::Vector2::Distance(PointOf(1), PointOf(2)));
}

TEST_F(WaypointsMoverTest, WalksBackwardsToAnEarlierWaypoint) {
    Build(4);
    bool arrived = false;
    marker->Move(buttons[3]->PathPivot.get(), buttons[1]->PathPivot.get(), [&arrived] { arrived = true; });
    // Move() puts the marker on its start at once, before any frame has run.
    EXPECT_EQ(MarkerAt(), PointOf(4));
    ASSERT_TRUE(Engine().RunUntil([&arrived] { return arrived; }, 2000));
    EXPECT_EQ(MarkerAt(), PointOf(2));
}

TEST_F(WaypointsMoverTest, AWaypointOffThePathLeavesTheMarkerWhereItIs) {
    Build(3);
    engine::GameObject& stray = Engine().activeScene().CreateObject("Stray");
    bool arrived = false;
    // The target is not among the path's waypoints, so no walk starts and the callback is never
    // called.
    marker->Move(buttons[0]->PathPivot.get(), &stray, [&arrived] { arrived = true; });
    Engine().RunFrames(5);
    EXPECT_FALSE(arrived);
    EXPECT_FALSE(marker->IsRunning());
    EXPECT_EQ(MarkerAt(), PointOf(1));
}

}  // namespace
}  // namespace map_test
