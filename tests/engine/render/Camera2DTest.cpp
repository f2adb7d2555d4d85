/*
 * Checks the plain camera arithmetic between world units, with y up, and screen pixels, with y
 * down from the top left corner. The scale is the viewport height divided by twice
 * orthographicSize, and the camera position falls on the middle of the viewport.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera2D.h"

namespace engine {
namespace {

struct CameraCase {
    const char* name;
    Camera2D camera;
    Vector2 world, screen;
};

TEST(Camera2D, MapsWorldToScreenAndBack) {
    // Cameras are given as position, orthographicSize and viewport. For "portrait" the scale is
    // 960 / 16 = 60 pixels per unit, so (1, -2) lands at 270 + 60 = 330 and 480 + 120 = 600.
    const CameraCase cases[] = {
        {"square at origin", {{0, 0}, 5, {500, 500}}, {0, 0}, {250, 250}},
        {"square corner", {{0, 0}, 5, {500, 500}}, {-5, 5}, {0, 0}},
        {"portrait", {{0, 0}, 8, {540, 960}}, {1, -2}, {330, 600}},
        {"landscape", {{0, 0}, 2, {1000, 400}}, {5, 2}, {1000, 0}},
        {"offset camera", {{10, -4}, 5, {540, 960}}, {10, -4}, {270, 480}},
        {"offset camera edge", {{10, -4}, 5, {540, 960}}, {12, -9}, {270 + 2 * 96, 960}},
    };
    for (const auto& c : cases) {
        const Vector2 screen = c.camera.WorldToScreen(c.world);
        EXPECT_NEAR(screen.x, c.screen.x, 1e-3f) << c.name;
        EXPECT_NEAR(screen.y, c.screen.y, 1e-3f) << c.name;
        // Feeds the computed point back, so this tests that the two mappings undo each other.
        const Vector2 back = c.camera.ScreenToWorld(screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f) << c.name;
        EXPECT_NEAR(back.y, c.world.y, 1e-4f) << c.name;
    }
}

TEST(Camera2D, VisibleRectMatchesViewportCorners) {
    const Camera2D cameras[] = {
        {{0, 0}, 5, {540, 960}}, {{3, 7}, 1.5f, {1920, 1080}}, {{-2, 0}, 10, {300, 300}}};
    for (const auto& cam : cameras) {
        const Rect r = cam.VisibleWorldRect();
        EXPECT_NEAR(r.h, 2 * cam.orthographicSize, 1e-4f);
        EXPECT_NEAR(r.w / r.h, cam.aspect(), 1e-4f);
        const Vector2 topLeft = cam.ScreenToWorld({0, 0});
        const Vector2 bottomRight = cam.ScreenToWorld(cam.viewportSize);
        EXPECT_NEAR(topLeft.x, r.x, 1e-3f);
        // The rect starts at its bottom left in world space, so the top of the screen is r.y +
        // r.h. The second camera sees a height of 3, from 5.5 to 8.5.
        EXPECT_NEAR(topLeft.y, r.y + r.h, 1e-3f);
        EXPECT_NEAR(bottomRight.x, r.x + r.w, 1e-3f);
        EXPECT_NEAR(bottomRight.y, r.y, 1e-3f);
        EXPECT_TRUE(r.Contains(cam.position));
    }
}

}  // namespace
}  // namespace engine
