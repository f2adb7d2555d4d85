#pragma once
#include <cstdint>

#include "engine/core/Lifetime.h"
#include "engine/events/SubscriberList.h"
#include "engine/render/ui/UiRect.h"
#include "engine/render/ui/UiSelectable.h"

namespace engine {

enum class UiSliderDirection : std::int32_t {
    LeftToRight = 0,
    RightToLeft = 1,
    BottomToTop = 2,
    TopToBottom = 3
};

// A value between minValue and maxValue set by pressing and dragging along the slider's rect.
// It stretches fillRect up to the value and moves handleRect to it.
class UiSlider : public UiSelectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UiSliderDirection direction = UiSliderDirection::LeftToRight;
    Handle<UiRect> fillRect;
    Handle<UiRect> handleRect;
    SubscriberList<float> onValueChanged;

    [[nodiscard]] float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); raises onValueChanged when it changes.
    void value(float v);
    void SetValueWithoutNotify(float v);
    // 0 at minValue, 1 at maxValue.
    [[nodiscard]] float normalizedValue() const;
    void normalizedValue(float n);

    void Awake() override;
    void OnPointerDown(Vector2 canvasPoint) override { MoveTo(canvasPoint); }
    void OnDrag(Vector2 canvasPoint) override { MoveTo(canvasPoint); }

private:
    [[nodiscard]] float Clamp(float v) const;
    void MoveTo(Vector2 canvasPoint);
    void ShowValue();

    float value_ = 0;
};

}  // namespace engine
