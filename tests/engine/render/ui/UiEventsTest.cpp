/*
 * Sends pointer presses, moves and releases through the engine's input and checks how buttons,
 * toggles and sliders answer; the progress bar is set directly. Points are canvas units about the
 * screen's centre. UiScene turns them into pixels and runs a frame after each pointer call, so
 * results can be read as soon as Down, Move, Up or Tap returns. A field changed by hand, such as
 * interactable, needs a further frame before it shows in a tint.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/render/ui/UiEvents.h"
#include "engine/render/ui/UiGroup.h"

namespace engine {
namespace {

using ui_test::ClickCounter;
using ui_test::UiScene;

TEST(UiEvents, ButtonClicksOnlyWhenReleasedOverTheButtonItWentDownOn) {
    struct Case {
        const char* name;
        std::vector<Vector2> path;  // down at the first point, moves through the middle, up at the last
        int clicks;
    } cases[] = {
        {"tap inside", {{0, 0}, {0, 0}}, 1},
        {"release outside", {{0, 0}, {200, 0}}, 0},
        {"press outside, release inside", {{200, 0}, {0, 0}}, 0},
        {"drag out and back", {{10, 5}, {200, 200}, {-20, -10}}, 1},
        {"drag out and stay out", {{10, 5}, {0, 0}, {0, 300}}, 0},
    };
    for (const auto& c : cases) {
        UiScene ui;
        // The button spans x -60 to 60 and y -30 to 30, so (200, 0) and (0, 300) are outside it.
        ClickCounter counter(CreateUiButton(ui.root(), "Button", {{0.5f, 0.5f}, {120, 60}}, "Go"));
        ui.Down(c.path.front());
        // Only the points between the first and the last are moves. A two-point path goes straight
        // from press to release, so "release outside" also checks that the release position itself
        // counts.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) ui.Move(c.path[i]);
        ui.Up(c.path.back());
        // The extra frames would expose a click that came late or was repeated.
        ui.e.RunFrames(2);
        EXPECT_EQ(counter.clicks, c.clicks) << c.name;
    }
}

TEST(UiEvents, NonInteractableButtonNeverClicksAndBlocksWhatLiesBelow) {
    UiScene ui;
    ClickCounter below(CreateUiButton(ui.root(), "Below", {{0.5f, 0.5f}, {200, 100}}, "Below"));
    UiButton& locked = CreateUiButton(ui.root(), "Locked", {{0.5f, 0.5f}, {120, 60}}, "Locked");
    ClickCounter lockedClicks(locked);
    locked.interactable = false;
    ui.Tap({0, 0});
    EXPECT_EQ(lockedClicks.clicks, 0);
    EXPECT_EQ(below.clicks, 0) << "the press stops at the topmost widget";
    ui.Tap({90, 0});  // outside the locked button, inside the one below
    EXPECT_EQ(below.clicks, 1);

    locked.interactable = true;
    ui.Down({0, 0});
    locked.interactable = false;  // locked while held: the release must not click
    ui.Up({0, 0});
    EXPECT_EQ(lockedClicks.clicks, 0);
}

TEST(UiEvents, GroupThatIsNotInteractableLocksEveryButtonInIt) {
    UiScene ui;
    GameObject& panel = CreateUiObject(ui.root(), "Panel", {{0.5f, 0.5f}, {300, 300}}).gameObject();
    ClickCounter counter(CreateUiButton(panel, "Button", {{0.5f, 0.5f}, {120, 60}}, "Go"));
    // The group is added after the button and still governs it. Turning the group's flag back on
    // frees the button without touching the button's own flag.
    auto& group = panel.AddComponent<UiGroup>();
    group.interactable = false;
    ui.Tap({0, 0});
    EXPECT_EQ(counter.clicks, 0);
    group.interactable = true;
    ui.Tap({0, 0});
    EXPECT_EQ(counter.clicks, 1);
}

TEST(UiEvents, TopmostWidgetTakesThePointer) {
    UiScene ui;
    ClickCounter first(CreateUiButton(ui.root(), "First", {{0.5f, 0.5f}, {200, 80}}, "1"));
    // First spans x -100 to 100 and Second 0 to 200, so a tap at 50 lies in both.
    ClickCounter second(CreateUiButton(ui.root(), "Second", {{0.5f, 0.5f}, {200, 80}, {100, 0}}, "2"));
    ui.Tap({50, 0});  // both overlap here; the later sibling is drawn on top
    EXPECT_EQ(first.clicks, 0);
    EXPECT_EQ(second.clicks, 1);

    // A plain image drawn over a button stops the pointer, unless it is no raycast target.
    UiImage& cover = CreateUiImage(ui.root(), "Cover", {{0.5f, 0.5f}, {60, 60}, {-60, 0}}, Color::Black());
    // The cover spans x -90 to -30, over First but clear of Second, so only the cover can keep the
    // click from First.
    ui.Tap({-60, 0});
    EXPECT_EQ(first.clicks, 0);
    cover.raycastTarget = false;
    ui.Tap({-60, 0});
    EXPECT_EQ(first.clicks, 1);

    // A canvas sorted above wins even though it was made later or earlier.
    UiCanvas& popup = CreateUiCanvas(ui.e.activeScene(), "Popup");
    ClickCounter popupButton(
        CreateUiButton(popup.gameObject(), "Ok", {{0.5f, 0.5f}, {80, 80}, {-60, 0}}, "Ok"));
    // The popup's button spans x -100 to -20 and overlaps First at the tapped point. The order is
    // changed while both canvases are live, and the next tap follows it: at -1 First goes to 2
    // clicks, at 5 the popup takes the tap and First stays at 2.
    popup.sortingOrder = -1;
    ui.Tap({-60, 0});
    EXPECT_EQ(first.clicks, 2);
    EXPECT_EQ(popupButton.clicks, 0);
    popup.sortingOrder = 5;
    ui.Tap({-60, 0});
    EXPECT_EQ(popupButton.clicks, 1);
    EXPECT_EQ(first.clicks, 2);
}

TEST(UiEvents, ClickOnALabelReachesItsButtonAndInactiveWidgetsAreSkipped) {
    UiScene ui;
    UiButton& button = CreateUiButton(ui.root(), "Button", {{0.5f, 0.5f}, {200, 80}}, "Label");
    ClickCounter counter(button);
    // With the label taking hits, the topmost widget under the pointer is the text, and the click
    // has to travel up to the button that holds it. The lookup relies on the button builder naming
    // its label "Text".
    button.gameObject().Find("Text")->GetComponent<UiText>()->raycastTarget = true;
    ui.Tap({0, 0});
    EXPECT_EQ(counter.clicks, 1);
    button.gameObject().SetActive(false);
    ui.Tap({0, 0});
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_FALSE(ui.e.graphics().ui().pointerOverUi());
}

TEST(UiEvents, ReportsWhetherThePressBelongsToTheUi) {
    UiScene ui;
    CreateUiButton(ui.root(), "Button", {{0.5f, 0.5f}, {200, 80}}, "Go");
    // Held by reference, so each check below reads the state after the latest frame.
    const UiEvents& events = ui.e.graphics().ui();
    ui.Down({0, 0});
    EXPECT_TRUE(events.pressOnUi());
    EXPECT_TRUE(events.pointerOverUi());
    ui.Move({0, 300});
    EXPECT_TRUE(events.pressOnUi()) << "a press that began on the UI stays the UI's";
    EXPECT_FALSE(events.pointerOverUi());
    ui.Up({0, 300});
    EXPECT_TRUE(events.pressOnUi()) << "still so in the frame of the release";
    // The press flag outlasts the release by one frame, so code that handles the release can still
    // tell whose press it was.
    ui.e.RunFrames(1);
    EXPECT_FALSE(events.pressOnUi());
    ui.Down({0, 300});
    EXPECT_FALSE(events.pressOnUi());
}

TEST(UiEvents, PressedButtonTintsItsFace) {
    UiScene ui;
    UiButton& button = CreateUiButton(ui.root(), "Button", {{0.5f, 0.5f}, {200, 80}}, "Go");
    UiGraphic* face = button.targetGraphic.get();
    ASSERT_NE(face, nullptr);
    // Tints are applied during a frame, so one has to run before the first check.
    ui.e.RunFrames(1);
    EXPECT_EQ(face->tint, button.normalColor);
    ui.Down({0, 0});
    EXPECT_EQ(face->tint, button.pressedColor);
    // The press is still held here, but the pressed colour also needs the pointer over the button.
    ui.Move({0, 300});
    EXPECT_EQ(face->tint, button.normalColor);
    ui.Up({0, 300});
    button.interactable = false;
    ui.e.RunFrames(1);
    EXPECT_EQ(face->tint, button.disabledColor);
}

TEST(UiToggle, ClickFlipsItAndShowsTheCheckMark) {
    UiScene ui;
    UiToggle& toggle = CreateUiToggle(ui.root(), "Toggle", {{0.5f, 0.5f}, {240, 50}}, "Sound");
    std::vector<bool> seen;
    // Held to the end of the test so that the listener stays subscribed.
    auto sub = toggle.onValueChanged.Subscribe([&](bool on) { seen.push_back(on); });
    UiGraphic* check = toggle.graphic.get();
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->enabled());
    // The toggle is 240 wide, so its left edge is at -120 and this point is 25 inside it, at x =
    // -95.
    const Vector2 box{-120 + 25, 0};
    ui.Tap(box);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check->enabled());
    ui.Tap({60, 0});  // on the label: still the toggle
    EXPECT_FALSE(toggle.isOn());
    // The silent setter turns the toggle on, which makes the next call no change. Only the two
    // taps are heard, yet the check mark follows the silent change as well.
    toggle.SetIsOnWithoutNotify(true);
    toggle.isOn(true);  // no change, no event
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(check->enabled());
}

TEST(UiSlider, PressAndDragSetTheValueWithinItsRange) {
    struct Case {
        const char* name;
        float min, max;
        bool whole;
        UiSliderDirection direction;
        float downX, dragX;  // fractions along the slider's width
        float afterDown, afterDrag;
    } cases[] = {
        {"unit range", 0, 1, false, UiSliderDirection::LeftToRight, 0.25f, 0.75f, 0.25f, 0.75f},
        {"clamped past the ends", 0, 1, false, UiSliderDirection::LeftToRight, 0.5f, 1.6f, 0.5f, 1},
        {"own range, whole numbers", 10, 20, true, UiSliderDirection::LeftToRight, 0.33f, -0.2f, 13, 10},
        {"right to left", 0, 1, false, UiSliderDirection::RightToLeft, 0.25f, 0.9f, 0.75f, 0.1f},
    };
    for (const auto& c : cases) {
        UiScene ui;
        UiSlider& slider = CreateUiSlider(ui.root(), "Slider", {{0.5f, 0.5f}, {400, 40}});
        slider.minValue = c.min;
        slider.maxValue = c.max;
        slider.wholeNumbers = c.whole;
        slider.direction = c.direction;
        std::vector<float> seen;
        auto sub = slider.onValueChanged.Subscribe([&](float v) { seen.push_back(v); });
        // A fraction f of the 400 wide slider lies at x = -200 + 400f. In the range 10 to 20, 0.33
        // is x = -68 and gives 13.3, rounded to 13; the drag to -0.2 is x = -280, past the end,
        // and clamps to 10. Right to left, 0.25 reads as 0.75.
        ui.Down({-200 + 400 * c.downX, 0});
        EXPECT_NEAR(slider.value(), c.afterDown, 1e-3f) << c.name;
        ui.Move({-200 + 400 * c.dragX, 100});  // off the slider vertically: dragging goes on
        EXPECT_NEAR(slider.value(), c.afterDrag, 1e-3f) << c.name;
        // The release is at x = 0, the middle of the slider, yet the last event must still carry
        // the dragged value: letting go does not set a new one.
        ui.Up({0, 300});
        ASSERT_FALSE(seen.empty()) << c.name;
        EXPECT_NEAR(seen.back(), c.afterDrag, 1e-3f) << c.name;
        const UiRect* handle = slider.handleRect.get();
        ASSERT_NE(handle, nullptr);
        // The normalized value runs along the slider's direction but anchors run left to right, so
        // right to left is mirrored: a value of 0.1 puts the handle at 0.9.
        const float shown = c.direction == UiSliderDirection::RightToLeft ? 1 - slider.normalizedValue()
                                                                          : slider.normalizedValue();
        EXPECT_NEAR(handle->anchorMin.x, shown, 1e-4f) << c.name;
    }
}

TEST(UiSlider, NonInteractableSliderIgnoresThePointer) {
    UiScene ui;
    UiSlider& slider = CreateUiSlider(ui.root(), "Slider", {{0.5f, 0.5f}, {400, 40}});
    slider.interactable = false;
    // On a slider that listened, x = 150 would give 350 / 400 = 0.875.
    ui.Down({150, 0});
    ui.Up({150, 0});
    EXPECT_EQ(slider.value(), 0);
}

TEST(UiProgressBar, ValueIsClampedAndDrivesTheFill) {
    UiScene ui;
    UiProgressBar& bar = CreateUiProgressBar(ui.root(), "Bar", {{0.5f, 0.5f}, {300, 30}});
    const float cases[][2] = {{0.4f, 0.4f}, {-1, 0}, {7, 1}, {0.999f, 0.999f}};
    for (const auto& c : cases) {
        // The same bar takes the values in turn, and no frame runs in between: clamping and the
        // fill are both up to date when the setter returns.
        bar.value(c[0]);
        EXPECT_FLOAT_EQ(bar.value(), c[1]);
        ASSERT_NE(bar.fill.get(), nullptr);
        EXPECT_FLOAT_EQ(bar.fill->fillAmount, c[1]);
        EXPECT_EQ(bar.fill->fillMethod, UiFillMethod::Horizontal);
    }
}

}  // namespace
}  // namespace engine
