#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ui/UiFrame.h"

namespace engine {

// Places a widget inside its parent's rect. The anchors are fractions of the parent's rect
// (0, 0 lower-left; 1, 1 upper-right); with equal anchors the widget has exactly `size`, with
// spread anchors it spans them and `size` is added to that span (negative shrinks it). The pivot
// (fractions of the widget's own rect) sits at the anchor point moved by `offset`.
// The object's transform adds its local position, rotation and scale on top, so tweens can move,
// turn and scale widgets. An object under a canvas without a UiRect fills its parent.
class UiRect : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 size{100, 100};
    Vector2 offset;

    // Equal anchors at `anchor`, the pivot there too, this size and offset.
    void Place(Vector2 anchor, Vector2 widgetSize, Vector2 moveBy = {});
    // Spans the whole parent rect, inset by `margin` on every side.
    void Stretch(float margin = 0);

    // This widget's frame inside its parent's frame.
    [[nodiscard]] UiFrame FrameIn(const UiFrame& parent) const;
};

}  // namespace engine
