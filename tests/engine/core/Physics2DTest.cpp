/*
 * Places box and circle colliders in a scene, runs a frame and queries them by point and by line.
 * Layers, scale, active state and destruction decide which colliders may answer, and the expected
 * numbers follow from the shapes' edges. Each change to the scene is followed by a frame before
 * the next query.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Collider2D.h"

using namespace engine;

namespace {

// Makes a 1 by 1 box centred on at, so it reaches 0.5 to each side. The object belongs to the
// active scene, and the reference is valid only until it is destroyed.
GameObject& Piece(Engine& e, const char* name, Vector2 at, const char* layer = "Item") {
    GameObject& object = e.activeScene().CreateObject(name);
    object.layer(layer);
    object.transform().position({at.x, at.y, 0});
    Collider2D::Box(object, {1, 1});
    return object;
}

}  // namespace

TEST(Physics2D, PointQueriesRespectLayerScaleAndActiveState) {
    Engine e;
    GameObject& a = Piece(e, "a", {0, 0});
    GameObject& wall = Piece(e, "wall", {0, 0}, "Default");
    GameObject& far = Piece(e, "far", {3, 0});
    far.transform().localScale({2, 2, 1});
    e.RunFrames(1);

    // Both overlap at the origin; the later one is on top unless the layer picks.
    EXPECT_EQ(&e.physics().OverlapPoint({0.2f, 0.2f})->gameObject(), &wall);
    EXPECT_EQ(&e.physics().OverlapPoint({0.2f, 0.2f}, "Item")->gameObject(), &a);
    EXPECT_EQ(e.physics().OverlapPointAll({0.2f, 0.2f}).size(), 2u);
    EXPECT_EQ(e.physics().OverlapPoint({0.6f, 0}), nullptr);  // just outside the unit box
    // Scale 2 stretches the box to x 2 to 4 and y -1 to 1; unscaled it would end at x 3.5 and miss
    // this point.
    EXPECT_EQ(&e.physics().OverlapPoint({3.9f, 0.9f}, "Item")->gameObject(), &far);  // scaled box

    a.SetActive(false);
    e.RunFrames(1);
    EXPECT_EQ(e.physics().OverlapPoint({0.2f, 0.2f}, "Item"), nullptr);
    wall.Destroy();
    e.RunFrames(1);
    EXPECT_EQ(e.physics().OverlapPoint({0.2f, 0.2f}), nullptr);
}

TEST(Physics2D, LinecastFindsCollidersNearestFirstOnOneLayer) {
    Engine e;
    Piece(e, "third", {6, 0});
    Piece(e, "first", {2, 0});
    Piece(e, "second", {4, 0});
    Piece(e, "wall", {3, 0}, "Default");
    GameObject& ball = e.activeScene().CreateObject("ball");
    ball.layer("Item");
    // The circle covers y 2.5 to 3.5, so the line along y = 0 misses it and the vertical one at x
    // = 4 meets it.
    ball.transform().position({4, 3, 0});
    Collider2D::Circle(ball, 0.5f);
    e.RunFrames(1);

    const auto hits = e.physics().LinecastAll({0, 0}, {8, 0}, "Item");
    // The pieces were created out of order, so this sequence proves sorting by distance; the wall
    // is left out by its layer.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "first");
    EXPECT_EQ(hits[1].collider->gameObject().name(), "second");
    EXPECT_EQ(hits[2].collider->gameObject().name(), "third");
    // The line enters the first box at its near edge, 2 - 0.5 = 1.5, and the fraction is that
    // distance over the line's length of 8.
    EXPECT_NEAR(hits[0].fraction, 1.5f / 8, 1e-4f);
    EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-4f);

    EXPECT_EQ(e.physics().Linecast({0, 0}, {8, 0}).collider->gameObject().name(), "first");
    EXPECT_EQ(e.physics().Linecast({0, 0}, {1, 0}, "Item").collider, nullptr);  // stops short
    const auto vertical = e.physics().LinecastAll({4, -5}, {4, 5}, "Item");
    ASSERT_EQ(vertical.size(), 2u);
    EXPECT_EQ(vertical[1].collider->gameObject().name(), "ball");
    EXPECT_NEAR(vertical[1].point.y, 2.5f, 1e-4f);
}
