/*
 * Feeds raw pointer, key and window events into an input object and checks the state that each
 * frame shows. Events are queued as they arrive and take effect in BeginFrame, so a test sends
 * events, begins a frame and then reads the getters. Pressed and released are edges that last one
 * frame, while held lasts from press to release. The last test carries a pointer position on
 * through a camera into world units.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera2D.h"

namespace engine {
namespace {

struct Edges {
    bool pressed, held, released;
};

Edges PointerEdges(const Input& in) {
    return {in.pointerPressed(), in.pointerHeld(), in.pointerReleased()};
}

// The frame number goes into the failure text because callers run this for several frames in a
// row.
void ExpectEdges(const Edges& actual, const Edges& expected, int frame) {
    EXPECT_EQ(actual.pressed, expected.pressed) << "frame " << frame;
    EXPECT_EQ(actual.held, expected.held) << "frame " << frame;
    EXPECT_EQ(actual.released, expected.released) << "frame " << frame;
}

TEST(Input, PointerEdgesLastOneFrame) {
    Input in;
    in.PointerDown({10, 20});
    in.BeginFrame();
    ExpectEdges(PointerEdges(in), {true, true, false}, 0);
    EXPECT_EQ(in.pointerPosition(), Vector2(10, 20));
    in.PointerMove({15, 25});
    in.BeginFrame();
    ExpectEdges(PointerEdges(in), {false, true, false}, 1);
    EXPECT_EQ(in.pointerPosition(), Vector2(15, 25));
    // The press position stays where the pointer went down, while the current position follows the
    // moves.
    EXPECT_EQ(in.pointerPressPosition(), Vector2(10, 20));
    in.PointerUp({16, 26});
    in.BeginFrame();
    ExpectEdges(PointerEdges(in), {false, false, true}, 2);
    EXPECT_EQ(in.pointerPosition(), Vector2(16, 26));
    in.BeginFrame();
    ExpectEdges(PointerEdges(in), {false, false, false}, 3);
}

// Press and release arriving between two frames must not cancel out. The release is put off to the
// next frame, and the second press to the one after, so that each edge is visible for a frame.
TEST(Input, TapWithinOneFrameShowsPressThenRelease) {
    Input in;
    in.PointerDown({1, 1});
    in.PointerMove({2, 2});
    in.PointerUp({3, 3});
    in.PointerDown({4, 4});
    const Edges expected[] = {
        {true, true, false}, {false, false, true}, {true, true, false}, {false, true, false}};
    // Frame 0 takes the press and the move and ends at 2,2. Frame 1 takes the release at 3,3,
    // frame 2 the second press at 4,4, and frame 3 has no events left and keeps that position.
    const Vector2 positions[] = {{2, 2}, {3, 3}, {4, 4}, {4, 4}};
    for (int frame = 0; frame < 4; ++frame) {
        in.BeginFrame();
        ExpectEdges(PointerEdges(in), expected[frame], frame);
        EXPECT_EQ(in.pointerPosition(), positions[frame]) << "frame " << frame;
    }
    EXPECT_EQ(in.pointerPressPosition(), Vector2(4, 4));
}

TEST(Input, SecondButtonAndKeysAreIndependent) {
    Input in;
    in.SecondDown({5, 5});
    in.KeyDown(Key::Space);
    in.KeyDown(Key::Space);  // auto-repeat
    in.BeginFrame();
    EXPECT_TRUE(in.secondPressed());
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_TRUE(in.keyPressed(Key::Space));
    EXPECT_TRUE(in.keyHeld("space"));
    EXPECT_FALSE(in.keyHeld(Key::Escape));
    in.KeyUp(Key::Space);
    in.SecondUp({6, 6});
    in.BeginFrame();
    // Names are matched without regard to case: "space" above and "SPACE" here mean the same key.
    EXPECT_TRUE(in.keyReleased("SPACE"));
    EXPECT_FALSE(in.keyHeld(Key::Space));
    EXPECT_TRUE(in.secondReleased());
    EXPECT_FALSE(in.secondHeld());
    in.BeginFrame();
    EXPECT_FALSE(in.keyReleased(Key::Space));
    EXPECT_FALSE(in.secondReleased());
}

// A quit request holds for later frames, while a resize is reported for one frame.
TEST(Input, QuitStaysAndResizeIsAnEdge) {
    Input in;
    in.RequestQuit();
    in.Resize({1080, 1920});
    EXPECT_FALSE(in.quitRequested());  // nothing applies before the frame begins
    in.BeginFrame();
    EXPECT_TRUE(in.quitRequested());
    EXPECT_TRUE(in.resized());
    EXPECT_EQ(in.screenSize(), Vector2(1080, 1920));
    in.BeginFrame();
    EXPECT_TRUE(in.quitRequested());
    EXPECT_FALSE(in.resized());
}

TEST(Input, KeyNamesRoundTrip) {
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        const Key key = static_cast<Key>(i);
        EXPECT_FALSE(KeyName(key).empty()) << i;
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_EQ(KeyFromName("F12"), Key::F12);
    EXPECT_EQ(KeyFromName("7"), Key::Digit7);
    EXPECT_EQ(KeyFromName("Return"), Key::Enter);
    EXPECT_EQ(KeyFromName("nope"), Key::Unknown);
    // An unknown name reads as a key that is not held.
    EXPECT_FALSE(Input{}.keyHeld("nope"));
}

TEST(Input, PointerInWorldThroughCamera) {
    Camera2D camera;
    camera.position = {2, 3};
    camera.orthographicSize = 4;  // 8 units over 800 px: 100 px per unit
    camera.viewportSize = {400, 800};
    // The view is 4 by 8 units and its centre, pixel 200,400, lies at 2,3. Screen y grows downward
    // and world y upward, so pixel 0,0 is 2 units left and 4 up, at 0,7, and pixel 300,500 is 1
    // right and 1 down, at 3,2.
    struct Case {
        Vector2 screen, world;
    } cases[] = {{{200, 400}, {2, 3}}, {{0, 0}, {0, 7}}, {{300, 500}, {3, 2}}, {{400, 800}, {4, -1}}};
    for (const auto& c : cases) {
        Input in;
        in.PointerDown(c.screen);
        in.BeginFrame();
        const Vector2 world = camera.ScreenToWorld(in.pointerPosition());
        EXPECT_NEAR(world.x, c.world.x, 1e-4f);
        EXPECT_NEAR(world.y, c.world.y, 1e-4f);
    }
}

}  // namespace
}  // namespace engine
