#pragma once
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/render/ui/UiImage.h"

namespace engine {

// A bar that shows a value from 0 to 1 by how much of its fill image is drawn.
class UiProgressBar : public Component {
public:
    Handle<UiImage> fill;

    [[nodiscard]] float value() const { return value_; }
    // Clamped to 0..1.
    void value(float v);

    void Awake() override { value(value_); }

private:
    float value_ = 0;
};

}  // namespace engine
