/*
 * Maps canvas units to pixels through Graphics and multiplies a base color by the tint, with the
 * groups' alpha fading just the alpha channel.
 */
#include "engine/render/ui/UiGraphic.h"

#include "engine/render/Graphics.h"

namespace engine {

Vector2 UiDrawContext::ToScreen(Vector2 canvas) const {
    return graphics.CanvasToScreen(canvas);
}

float UiDrawContext::PixelsPerUnit() const {
    return graphics.CanvasScale();
}

Color UiGraphic::DrawColor(const UiDrawContext& context, Color base) const {
    return {base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a * context.alpha};
}

}  // namespace engine
