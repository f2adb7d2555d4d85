/*
 * Turns NaN into 0, clamps other values and hands the result to the fill image, giving it a
 * horizontal fill if it had none.
 */
#include "engine/render/ui/UiProgressBar.h"

#include <cmath>

namespace engine {

void UiProgressBar::value(float v) {
    value_ = std::isnan(v) ? 0.f : Clamp01(v);
    if (UiImage* image = fill.get()) {
        if (image->fillMethod == UiFillMethod::None) image->fillMethod = UiFillMethod::Horizontal;
        image->fillAmount = value_;
    }
}

}  // namespace engine
