/*
 * Builds small widget trees, runs one engine frame and checks the sorted draw commands that come
 * out. Each test goes through Render, then compares order, position, clip, colour or the number of
 * commands. Widgets are placed in canvas units with y growing upward, while commands are in pixels
 * with y growing downward. The centre of the 540 × 960 screen is therefore (270, 480) in the
 * expected numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestScene.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/ui/UiGroup.h"

namespace engine {
namespace {

using ui_test::UiScene;

// Returns bare pointers that own nothing, so read them before rendering again. The toggle test
// keeps only the size across its two calls.
std::vector<const DrawCommand*> Render(UiScene& ui) {
    ui.e.RunFrames(1);
    ui.e.graphics().Render();
    return ui.e.graphics().lastFrame().Sorted();
}

// Keeps the sorted order, so text lines can be compared with their neighbours by index.
std::vector<const DrawCommand*> OfShape(const std::vector<const DrawCommand*>& all, DrawShape shape) {
    std::vector<const DrawCommand*> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [shape](auto* c) { return c->shape == shape; });
    return out;
}

TEST(UiDraw, CanvasDrawsInScreenSpaceOverTheWorld) {
    UiScene ui;
    auto& world = ui.e.activeScene().CreateObject("World").AddComponent<ShapeRenderer>();
    // A high order inside the world must not lift the shape over the canvas: it still comes first
    // in the frame.
    world.sortingOrder = 500;
    // The braces give anchor, size and offset. The pivot follows the anchor, so it is the image's
    // upper-left corner that sits 20 in and 20 down.
    UiImage& image = CreateUiImage(ui.root(), "Image", {{0, 1}, {100, 40}, {20, -20}}, Color::Rgb(0xff0000));
    (void)image;
    const auto frame = Render(ui);
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0]->settings.space, DrawSpace::World);
    EXPECT_EQ(frame[1]->settings.space, DrawSpace::Screen);
    EXPECT_EQ(frame[1]->shape, DrawShape::FilledRect);
    EXPECT_NEAR(frame[1]->center.x, 70, 1e-3f);  // 20 in from the left, half of 100 wide
    EXPECT_NEAR(frame[1]->center.y, 40, 1e-3f);  // 20 down from the top, half of 40 high
    EXPECT_NEAR(frame[1]->size.x, 100, 1e-3f);
}

TEST(UiDraw, LaterSiblingsDrawOverEarlierOnesAndChildrenOverParents) {
    UiScene ui;
    UiImage& parent = CreateUiImage(ui.root(), "A", {{0.5f, 0.5f}, {100, 100}}, Color::Rgb(0x000001));
    CreateUiImage(parent.gameObject(), "A1", {{0.5f, 0.5f}, {10, 10}}, Color::Rgb(0x000002));
    CreateUiImage(ui.root(), "B", {{0.5f, 0.5f}, {100, 100}}, Color::Rgb(0x000003));
    const auto frame = Render(ui);
    ASSERT_EQ(frame.size(), 3u);
    // The blue channel numbers the widgets 1, 2, 3 in the expected order. A1 coming before B shows
    // that a whole subtree is drawn before the next sibling.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(frame[i]->color.b * 255, static_cast<float>(i + 1), 1e-2f);
}

TEST(UiDraw, FillAmountCutsHorizontalAndVerticalFillsWithAClip) {
    struct Case {
        UiFillMethod method;
        float amount;
        float clipW, clipH;  // expected visible part, pixels (the clip reaches past the other axis)
    } cases[] = {{UiFillMethod::Horizontal, 0.25f, 50, 0}, {UiFillMethod::Vertical, 0.5f, 0, 50}};
    for (const auto& c : cases) {
        UiScene ui;
        UiImage& image = CreateUiImage(ui.root(), "Bar", {{0.5f, 0.5f}, {200, 100}}, Color::White());
        image.fillMethod = c.method;
        image.fillAmount = c.amount;
        const auto frame = Render(ui);
        ASSERT_EQ(frame.size(), 1u);
        ASSERT_TRUE(frame[0]->settings.clip.has_value());
        const Rect clip = *frame[0]->settings.clip;
        // Zero marks the axis a case does not check. A quarter of the 200 wide bar is 50, and its
        // left edge is 270 - 100 = 170.
        if (c.clipW > 0) {
            EXPECT_NEAR(clip.w, c.clipW, 1e-3f);
            EXPECT_NEAR(clip.x, 170, 1e-3f);  // the bar's left edge
        }
        if (c.clipH > 0) {
            // Half of the 100 high bar is 50. The clip starts at 480 and is 64 higher than that,
            // so the extra lies below the bar's bottom edge at 530.
            EXPECT_NEAR(clip.h - 64, c.clipH, 1e-3f);
            EXPECT_NEAR(clip.y, 480, 1e-3f);  // the lower half of a bar centred on the screen
        }
    }
    // A fill of zero must give no command at all, not one with an empty clip.
    UiScene empty;
    UiImage& none = CreateUiImage(empty.root(), "Bar", {{0.5f, 0.5f}, {200, 100}}, Color::White());
    none.fillMethod = UiFillMethod::Horizontal;
    none.fillAmount = 0;
    EXPECT_TRUE(Render(empty).empty());
}

TEST(UiDraw, RadialFillIsAPieFromTheTop) {
    UiScene ui;
    UiImage& image = CreateUiImage(ui.root(), "Pie", {{0.5f, 0.5f}, {100, 100}}, Color::White());
    image.fillMethod = UiFillMethod::Radial;
    image.fillAmount = 0.25f;
    const auto frame = Render(ui);
    ASSERT_EQ(frame.size(), 1u);
    ASSERT_EQ(frame[0]->shape, DrawShape::FilledPolygon);
    const auto points = ui.e.graphics().lastFrame().PointsOf(*frame[0]);
    ASSERT_GE(points.size(), 3u);
    // Points are relative to the command's centre, so the hub of the pie is (0, 0) and the rim
    // lies 50 away, half of the rect's 100.
    EXPECT_EQ(points[0], Vector2(0, 0));
    // Screen y grows downward: the sweep starts straight up and ends to the right (clockwise).
    EXPECT_NEAR(points[1].x, 0, 1e-3f);
    EXPECT_NEAR(points[1].y, -50, 1e-3f);
    EXPECT_NEAR(points.back().x, 50, 1e-3f);
    EXPECT_NEAR(points.back().y, 0, 1e-2f);
    for (Vector2 p : points)
        EXPECT_TRUE(p.x >= -1e-3f && p.y <= 1e-3f) << "a quarter stays in the upper right";
}

TEST(UiDraw, TextWrapsInItsRectAndGroupsFadeWhatIsBelow) {
    UiScene ui;
    GameObject& panel = CreateUiObject(ui.root(), "Panel", {{0.5f, 0.5f}, {400, 400}}).gameObject();
    panel.AddComponent<UiGroup>().alpha = 0.5f;
    UiText& text = CreateUiText(panel, "Text", {{0.5f, 0.5f}, {200, 200}}, "one two three four five six", 20);
    text.align = TextAlign::Left;
    const auto frame = Render(ui);
    const auto lines = OfShape(frame, DrawShape::Text);
    // With a single line the spacing check in the loop would never run, so this also guards the
    // test itself.
    ASSERT_GT(lines.size(), 1u);
    ASSERT_EQ(lines.size(), text.lines().size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NEAR(lines[i]->center.x, 170, 1e-3f) << "left-aligned lines start at the rect's left edge";
        // Nothing on the text sets this alpha; it comes from the group on the panel above it.
        EXPECT_NEAR(lines[i]->color.a, 0.5f, 1e-4f);
        if (i > 0) {
            EXPECT_NEAR(lines[i]->center.y - lines[i - 1]->center.y, 24, 1e-3f);
        }
    }
}

TEST(UiDraw, ToggleDrawsItsCheckMarkOnlyWhileOn) {
    UiScene ui;
    UiToggle& toggle = CreateUiToggle(ui.root(), "Toggle", {{0.5f, 0.5f}, {240, 50}}, "Sound");
    // The count while off is a baseline, so the test does not depend on how many commands the box
    // and the label take.
    const auto off = Render(ui).size();
    toggle.isOn(true);
    const auto on = Render(ui).size();
    EXPECT_EQ(on, off + 1);
}

}  // namespace
}  // namespace engine
