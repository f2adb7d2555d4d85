/*
 * Resolves anchors, size and pivot against the parent's rect, then lets the object's transform
 * move, turn and scale the result.
 */
#include "engine/render/ui/UiRect.h"

#include "engine/core/Transform.h"

namespace engine {

void UiRect::Place(Vector2 anchor, Vector2 widgetSize, Vector2 moveBy) {
    anchorMin = anchorMax = pivot = anchor;
    size = widgetSize;
    offset = moveBy;
}

void UiRect::Stretch(float margin) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    size = {-2 * margin, -2 * margin};
    offset = {};
}

UiFrame UiRect::FrameIn(const UiFrame& parent) const {
    const Rect& p = parent.rect;
    const Vector2 lo{p.x + anchorMin.x * p.w, p.y + anchorMin.y * p.h};
    const Vector2 hi{p.x + anchorMax.x * p.w, p.y + anchorMax.y * p.h};
    // For a parent 400 wide starting at -200, anchors 0 and 1 with size -20 give a width of 380. A
    // pivot of 0.5 then lands at 0, and the local rect starts at -190.
    const Vector2 own{hi.x - lo.x + size.x, hi.y - lo.y + size.y};
    const Vector3 moved = transform().localPosition();
    const Vector2 at{lo.x + (hi.x - lo.x) * pivot.x + offset.x + moved.x,
                     lo.y + (hi.y - lo.y) * pivot.y + offset.y + moved.y};
    const Vector3 scale = transform().localScale();
    return parent.Child(at, transform().localRotation(), {scale.x, scale.y},
                        {-pivot.x * own.x, -pivot.y * own.y, own.x, own.y});
}

}  // namespace engine
