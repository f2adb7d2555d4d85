#pragma once
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/render/ui/UiGraphic.h"

namespace engine {

// A widget the pointer can work: UiEvents tells it of presses, drags, releases and clicks, and it
// tints its target graphic (by default the graphic on its own object) for hover, press and the
// non-interactable look.
class UiSelectable : public Component {
public:
    bool interactable = true;
    Color normalColor = Color::White();
    Color highlightedColor{0.94f, 0.94f, 0.94f, 1};
    Color pressedColor{0.76f, 0.76f, 0.76f, 1};
    Color disabledColor{0.7f, 0.7f, 0.7f, 0.55f};
    Handle<UiGraphic> targetGraphic;

    void Awake() override;
    void Update() override;

    // Interactable and on an active object.
    [[nodiscard]] bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    [[nodiscard]] bool hovered() const { return hovered_; }
    [[nodiscard]] bool pressed() const { return pressed_; }
    [[nodiscard]] Color CurrentTint() const;

    // Canvas points; called by UiEvents.
    virtual void OnPointerDown(Vector2 canvasPoint) { (void)canvasPoint; }
    virtual void OnDrag(Vector2 canvasPoint) { (void)canvasPoint; }
    virtual void OnPointerUp(Vector2 canvasPoint) { (void)canvasPoint; }
    virtual void OnClick() {}

private:
    friend class UiEvents;
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace engine
