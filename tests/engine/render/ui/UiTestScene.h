#pragma once
#include "engine/Engine.h"
#include "engine/render/ui/UiBuilders.h"

namespace ui_test {

// A headless engine with one canvas; the viewport is the 540 × 960 reference, so one canvas unit is
// one pixel and canvas (0, 0) is the screen's centre.
class UiScene {
public:
    UiScene() : canvas(&engine::CreateUiCanvas(e.activeScene())) {}

    [[nodiscard]] engine::GameObject& root() const { return canvas->gameObject(); }
    [[nodiscard]] engine::Vector2 Screen(engine::Vector2 canvasPoint) {
        return e.graphics().CanvasToScreen(canvasPoint);
    }

    void Down(engine::Vector2 at) {
        e.input().PointerDown(Screen(at));
        e.RunFrames(1);
    }
    void Move(engine::Vector2 at) {
        e.input().PointerMove(Screen(at));
        e.RunFrames(1);
    }
    void Up(engine::Vector2 at) {
        e.input().PointerUp(Screen(at));
        e.RunFrames(1);
    }
    void Tap(engine::Vector2 at) {
        Down(at);
        Up(at);
    }

    engine::Engine e;
    engine::UiCanvas* canvas;
};

// Counts the clicks of a button for as long as it lives.
struct ClickCounter {
    explicit ClickCounter(engine::UiButton& button)
        : subscription(button.onClick.Subscribe([this] { ++clicks; })) {}
    int clicks = 0;
    engine::Subscription subscription;
};

}  // namespace ui_test
