#include "zestora/map/MapCamera.h"
#include "zestora/map/MapFixture.h"
#include "zestora/system/MenuReference.h"

namespace map_test {
namespace {

class MapCameraTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        Build(3);
        camera->Bounds = {-5, -5, 10, 30};  // a view 5.625 wide and 10 high fits inside
        camera->SetPosition({0, 5});
        Engine().RunFrames(1);
    }
    engine::Vector2 At() const { return camera->transform().position().xy(); }
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
        Engine().input().PointerDown(from);
        Engine().RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            Engine().input().PointerMove(from +
                                         (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Engine().RunFrames(1);
        }
        Engine().input().PointerUp(to);
        Engine().RunFrames(1);
    }
};

TEST_F(MapCameraTest, TheMapFollowsTheFinger) {
    // 96 pixels are one world unit on a 960-pixel screen with an orthographic size of 5.
    Engine().input().PointerDown({270, 480});
    Engine().RunFrames(1);
    Engine().input().PointerMove({270, 576});
    Engine().RunFrames(1);
    // The finger went down the screen, so the view moved up the map by one unit.
    EXPECT_NEAR(At().y, 6.0f, 1e-3f);
    EXPECT_NEAR(At().x, 0.0f, 1e-3f);
    EXPECT_TRUE(camera->isTouched());
}

TEST_F(MapCameraTest, AFlickKeepsSlidingAndSlowsDown) {
    Drag({270, 400}, {270, 600}, 4);
    const float released = At().y;
    Engine().RunFrames(1);
    const float first = At().y - released;
    Engine().RunFrames(20);
    const float later = At().y;
    Engine().RunFrames(1);
    EXPECT_GT(first, 0.0f);
    EXPECT_GT(later, released + first);
    EXPECT_LT(At().y - later, first);
}

TEST_F(MapCameraTest, ADragPastTheBoundsStopsAtTheBound) {
    Drag({270, 100}, {270, 900}, 10);
    Engine().RunFrames(120);
    EXPECT_NEAR(At().y, 25 - 5.0f, 1e-3f);
    Drag({100, 480}, {500, 480}, 10);
    Engine().RunFrames(120);
    EXPECT_NEAR(At().x, -5 + 5.0f * 540 / 960, 1e-3f);
}

TEST_F(MapCameraTest, PlacementIsClampedToTheBounds) {
    camera->SetPosition({100, -100});
    EXPECT_NEAR(At().x, 5 - 5.0f * 540 / 960, 1e-4f);
    EXPECT_NEAR(At().y, -5 + 5.0f, 1e-4f);
    // A view wider than its bounds stays centred on them.
    camera->Bounds = {-1, -5, 2, 30};
    camera->SetPosition({3, 6});
    EXPECT_NEAR(At().x, 0.0f, 1e-4f);
}

TEST_F(MapCameraTest, NothingMovesWhileAMenuIsShowing) {
    engine::GameObject& menus = Engine().activeScene().CreateObject("CanvasGlobal");
    auto& registry = menus.AddComponent<Zestora::Scripts::System::MenuReference>();
    engine::GameObject& daily = Engine().activeScene().CreateObject("Daily", &menus.transform());
    registry.Daily = daily.handle();
    Engine().RunFrames(1);  // the registry hides its menus on its first frame
    daily.SetActive(true);
    const engine::Vector2 before = At();
    Drag({270, 300}, {270, 700}, 5);
    EXPECT_EQ(At(), before);
}

}  // namespace
}  // namespace map_test
