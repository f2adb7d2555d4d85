/*
 * Checks the frame FindUiFrame works out for a widget: its rect about its own pivot, and where
 * that lands after the moves, turns and scales of its parents. The frame comes from the current
 * fields and transforms, so no engine frame has to run between a change and the check. Canvas
 * points have (0, 0) in the centre and y growing upward; screen points start at the upper-left
 * corner with y growing downward.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/render/ui/UiRect.h"

namespace engine {
namespace {

using ui_test::UiScene;

// The label names the failing table row, as several cases share one assertion.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(UiRect, PlacesWidgetsByAnchorPivotSizeAndOffset) {
    struct Case {
        const char* name;
        // The size is added to the span between the anchors. With equal anchors it is the whole
        // size; stretched over 540 × 960, (-40, -60) leaves 500 × 900, which is ±250 by ±450.
        Vector2 anchorMin, anchorMax, pivot, size, offset;
        Vector2 lowerLeft, upperRight;  // canvas units; the canvas is 540 × 960 about (0, 0)
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 40}, {}, {-50, -20}, {50, 20}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {100, 40}, {10, -10}, {-260, 430}, {-160, 470}},
        {"centre anchor, corner pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 0},
         {100, 40},
         {},
         {-100, 0},
         {0, 40}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {}, {-250, -450}, {250, 450}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 120}, {0, 20}, {-270, -460}, {270, -340}},
    };
    // For "top-left corner" the anchor is (-270, 480) and the offset moves the pivot to (-260,
    // 470). The pivot is the rect's own upper-left corner, so the rect reaches 100 right and 40
    // down, to (-160, 430).
    for (const auto& c : cases) {
        UiScene ui;
        auto& rect = ui.root().scene().CreateObject("W", &ui.root().transform()).AddComponent<UiRect>();
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.size = c.size;
        rect.offset = c.offset;
        const auto frame = FindUiFrame(rect.gameObject());
        ASSERT_TRUE(frame) << c.name;
        // The frame's rect is local, so its corners go through ToCanvas before they are compared.
        ExpectNear(frame->ToCanvas({frame->rect.x, frame->rect.y}), c.lowerLeft, c.name);
        ExpectNear(frame->ToCanvas({frame->rect.x + frame->rect.w, frame->rect.y + frame->rect.h}),
                   c.upperRight, c.name);
    }
}

TEST(UiRect, TransformMovesTurnsAndScalesAboutThePivotAndChildrenFollow) {
    UiScene ui;
    UiRect& parent = CreateUiObject(ui.root(), "Parent", {{0.5f, 0.5f}, {200, 100}, {100, 0}});
    UiRect& child =
        CreateUiObject(parent.gameObject(), "Child", {{1, 1}, {20, 20}});  // its pivot at the corner
    parent.transform().localScale({2, 2, 1});
    parent.transform().localRotation(90);
    // The local position adds to the anchored place instead of replacing it: (100, 0) from the
    // offset plus (0, 50).
    parent.transform().localPosition({0, 50, 0});
    const auto frame = FindUiFrame(child.gameObject());
    ASSERT_TRUE(frame);
    // The parent's upper-right corner (100, 50 from its pivot) turns to (-50, 100), doubles to (-100, 200),
    // then sits at the parent's pivot (100, 50).
    ExpectNear(frame->ToCanvas({0, 0}), {0, 250}, "child pivot");
    ExpectNear(frame->Scale(), {2, 2}, "scale");
    EXPECT_NEAR(frame->RotationDegrees(), 90, 1e-3f);
    // Its 20 × 20 rect lies below-left of its pivot locally: after the turn, right of and below it.
    EXPECT_TRUE(frame->Contains({20, 230}));
    // Worked back, (20, 230) is (20, -20) from the pivot, unturns to (-20, -20) and halves to
    // (-10, -10), inside the local range -20 to 0. This point comes to (0, 5) and the next to (10,
    // -10), both outside.
    EXPECT_FALSE(frame->Contains({-10, 250}));
    EXPECT_FALSE(frame->Contains({20, 270}));
    ExpectNear(frame->ToLocal(frame->ToCanvas({3, -7})), {3, -7}, "round trip");
}

TEST(UiRect, CanvasFollowsTheWindowAspectAndEdgesStayOnScreen) {
    struct Case {
        const char* name;
        Vector2 viewport;
    } cases[] = {
        {"reference", {540, 960}}, {"twice", {1080, 1920}}, {"wide", {1280, 720}}, {"tall", {540, 1200}}};
    for (const auto& c : cases) {
        UiScene ui;
        // Set after the canvas was made, so the canvas has to follow the viewport later on.
        ui.e.graphics().camera().viewportSize = c.viewport;
        UiRect& corner = CreateUiObject(ui.root(), "Corner", {{0, 1}, {50, 50}});
        UiRect& opposite = CreateUiObject(ui.root(), "Opposite", {{1, 0}, {50, 50}});
        const auto a = FindUiFrame(corner.gameObject());
        const auto b = FindUiFrame(opposite.gameObject());
        ASSERT_TRUE(a && b);
        // The local origin is the pivot, which lies on the corner anchor, so it must meet the
        // screen's corner at each aspect.
        ExpectNear(ui.e.graphics().CanvasToScreen(a->ToCanvas({0, 0})), {0, 0}, c.name);
        ExpectNear(ui.e.graphics().CanvasToScreen(b->ToCanvas({0, 0})), c.viewport, c.name);
    }
}

TEST(UiRect, ObjectsOutsideACanvasHaveNoFrame) {
    UiScene ui;
    GameObject& loose = ui.e.activeScene().CreateObject("Loose");
    EXPECT_FALSE(FindUiFrame(loose));
    // Without a canvas above it an object gets null, not the scene's only canvas.
    EXPECT_EQ(FindUiCanvas(loose), nullptr);
    GameObject& plain = ui.e.activeScene().CreateObject("Plain", &ui.root().transform());
    const auto frame = FindUiFrame(plain);
    ASSERT_TRUE(frame);
    EXPECT_NEAR(frame->rect.w, 540, 1e-3f) << "an object without a UiRect fills its parent";
    EXPECT_EQ(FindUiCanvas(plain), ui.canvas);
}

}  // namespace
}  // namespace engine
