/*
 * Keeps a clamped value and mirrors it in the anchors of the fill and handle rects. A pointer
 * position becomes a fraction of the slider's rect, then a value, and passes through the same
 * setter as code does, so both raise the event under the same rule. Awake clamps and shows the
 * starting value without raising it.
 */
#include "engine/render/ui/UiSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ui/UiCanvas.h"

namespace engine {

float UiSlider::Clamp(float v) const {
    // The limits may be given in either order; std::clamp needs them sorted.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void UiSlider::Awake() {
    UiSelectable::Awake();
    value_ = Clamp(value_);
    ShowValue();
}

void UiSlider::value(float v) {
    const float before = value_;
    SetValueWithoutNotify(v);
    // Compared after clamping, so pushing further past a limit already reached raises nothing.
    if (value_ != before) onValueChanged.Raise(value_);
}

void UiSlider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    ShowValue();
}

float UiSlider::normalizedValue() const {
    const float span = maxValue - minValue;
    // A reversed range works too: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75. An empty
    // range gives 0 rather than dividing by zero.
    return span == 0 ? 0.f : Clamp01((value_ - minValue) / span);
}

void UiSlider::normalizedValue(float n) {
    value(Lerp(minValue, maxValue, Clamp01(n)));
}

void UiSlider::MoveTo(Vector2 canvasPoint) {
    const auto frame = FindUiFrame(gameObject());
    if (!frame || frame->rect.w <= 0 || frame->rect.h <= 0) return;
    const Vector2 local = frame->ToLocal(canvasPoint);
    const Rect& r = frame->rect;
    // On a rect 200 wide starting at -100, a local x of 50 is 0.75 along, which RightToLeft reads
    // as 0.25. Drags beyond the ends are clamped by normalizedValue.
    const float alongX = (local.x - r.x) / r.w, alongY = (local.y - r.y) / r.h;
    switch (direction) {
        case UiSliderDirection::LeftToRight:
            normalizedValue(alongX);
            break;
        case UiSliderDirection::RightToLeft:
            normalizedValue(1 - alongX);
            break;
        case UiSliderDirection::BottomToTop:
            normalizedValue(alongY);
            break;
        case UiSliderDirection::TopToBottom:
            normalizedValue(1 - alongY);
            break;
    }
}

void UiSlider::ShowValue() {
    const float n = normalizedValue();
    const bool horizontal =
        direction == UiSliderDirection::LeftToRight || direction == UiSliderDirection::RightToLeft;
    const bool reversed =
        direction == UiSliderDirection::RightToLeft || direction == UiSliderDirection::TopToBottom;
    const float at = reversed ? 1 - n : n;
    if (UiRect* fill = fillRect.get()) {
        // Both anchors are reset first, so an edge moved under another direction does not linger.
        // RightToLeft at 0.25 then sets the lower x anchor to 0.75, filling the right quarter.
        fill->anchorMin = {0, 0};
        fill->anchorMax = {1, 1};
        (horizontal ? (reversed ? fill->anchorMin.x : fill->anchorMax.x)
                    : (reversed ? fill->anchorMin.y : fill->anchorMax.y)) = at;
    }
    if (UiRect* handle = handleRect.get()) {
        if (horizontal) {
            handle->anchorMin = {at, 0};
            handle->anchorMax = {at, 1};
        } else {
            handle->anchorMin = {0, at};
            handle->anchorMax = {1, at};
        }
    }
}

}  // namespace engine
