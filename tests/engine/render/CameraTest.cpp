/*
 * Follows a pointer press from the input system through a Camera component to a world point and
 * back. The component takes its place from its object's transform and its pixel size from the
 * graphics backend, so both are set up first.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

TEST(Camera, PointerScreenPositionMapsToTheWorldThroughTheSceneCamera) {
    Engine e;
    e.graphics().SetBackend(MakeOffscreenBackend(400, 800));
    auto& obj = e.activeScene().CreateObject("Camera");
    obj.transform().position({2, 3, 0});
    auto& camera = obj.AddComponent<Camera>();
    camera.orthographicSize = 4;  // 8 units over 800 px: 100 px per unit
    // The middle pixel (200, 400) shows the camera position (2, 3). (300, 500) is 100 pixels right
    // and 100 down, so it gives (3, 2).
    struct Case {
        Vector2 screen, world;
    } cases[] = {{{200, 400}, {2, 3}}, {{0, 0}, {0, 7}}, {{300, 500}, {3, 2}}, {{400, 800}, {4, -1}}};
    for (const auto& c : cases) {
        e.input().PointerDown(c.screen);
        e.RunFrames(1);
        const Vector2 world = camera.ScreenToWorldPoint(e.input().pointerPosition());
        EXPECT_NEAR(world.x, c.world.x, 1e-4f);
        EXPECT_NEAR(world.y, c.world.y, 1e-4f);
        const Vector2 back = camera.WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
        // Releasing and running a frame lets the next case begin with a new press.
        e.input().PointerUp(c.screen);
        e.RunFrames(1);
    }
    obj.transform().position({-10, 0, 0});  // the camera moves: so does the world under the pointer
    // No frame runs after the move, so the camera must read the transform at the time of the call.
    EXPECT_NEAR(camera.ScreenToWorldPoint({200, 400}).x, -10, 1e-4f);
}

}  // namespace
}  // namespace engine
