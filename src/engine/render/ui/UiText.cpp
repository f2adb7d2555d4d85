/*
 * Wraps the text in pixels, optionally shrinks it to the rect's height, then places each line
 * around the rect's centre and turns it with the widget. Layout must run before the lines are
 * placed, since their count decides the block's height. Its result is kept between frames and
 * redone when the text, pixel size, width, boldness or wrapping changes.
 */
#include "engine/render/ui/UiText.h"

#include <cmath>

#include "engine/render/Graphics.h"
#include "engine/render/ui/TextWrap.h"

namespace engine {

void UiText::Layout(const UiDrawContext& context, float sizePx, float widthPx) {
    if (text == laidOutText_ && sizePx == laidOutSize_ && widthPx == laidOutWidth_ && bold == laidOutBold_ &&
        wrap == laidOutWrap_)
        return;
    RenderBackend* backend = context.graphics.backend();
    const bool isBold = bold;
    auto measure = [backend, sizePx, isBold](std::string_view s) {
        if (backend) return backend->MeasureText(s, sizePx, isBold).x;
        // Without a back end (headless runs), an average glyph width keeps the layout close.
        return 0.55f * sizePx * static_cast<float>(CountCodePoints(s));
    };
    lines_ = WrapText(text, wrap ? widthPx : 0, measure);
    laidOutText_ = text;
    laidOutSize_ = sizePx;
    laidOutWidth_ = widthPx;
    laidOutBold_ = bold;
    laidOutWrap_ = wrap;
}

void UiText::DrawUi(UiDrawContext& context, const UiFrame& frame) {
    if (text.empty()) return;
    const Vector2 scale = frame.Scale() * context.PixelsPerUnit();
    const float widthPx = std::abs(frame.rect.w) * scale.x, heightPx = std::abs(frame.rect.h) * scale.y;
    float sizePx = std::round(fontSize * scale.y);
    Layout(context, sizePx, widthPx);
    // Each step takes about 8 percent off and wraps again, since smaller text may need fewer
    // lines: 28 goes to 26, 24, 22 and so on, reaching 15 after eight tries. The cap also ends the
    // loop for tiny sizes, where rounding gives the same size back (6 stays 6).
    for (int tries = 0; shrinkToFit && tries < 8 && lines_.size() * sizePx * lineSpacing > heightPx;
         ++tries) {
        sizePx = std::round(sizePx * 0.92f);
        if (sizePx < fontSize * scale.y / 2) break;
        Layout(context, sizePx, widthPx);
    }
    if (sizePx < 1) return;

    const float lineHeight = sizePx * lineSpacing;
    const float total = lineHeight * static_cast<float>(lines_.size());
    // Middle alignment by default. Two lines of 24 pixels make a total of 48, so top is 24 and the
    // line centres fall at 12 and -12.
    float top = total / 2;  // pixels above the rect's centre, y up
    if (verticalAlign == UiVerticalAlign::Top) top = heightPx / 2;
    if (verticalAlign == UiVerticalAlign::Bottom) top = -heightPx / 2 + total;
    // The alignment edge of the rect, from which the style's align then sets the line.
    const float x = align == TextAlign::Left ? -widthPx / 2 : (align == TextAlign::Right ? widthPx / 2 : 0.f);
    const float rotation = frame.RotationDegrees(), rad = rotation * kDeg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    const Vector2 center = context.ToScreen(frame.CanvasCenter());
    const TextStyle style{align, bold, DrawColor(context, outlineColor), DrawColor(context, shadowColor)};
    const Color ink = DrawColor(context);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // Blank lines draw nothing but still take up their height, because y depends on the index.
        if (lines_[i].empty()) continue;
        const float y = top - lineHeight * (static_cast<float>(i) + 0.5f);
        // Turned about the rect's centre, then y is negated for the screen.
        const Vector2 at = center + Vector2{x * c - y * s, -(x * s + y * c)};
        context.list.Text(lines_[i], at, sizePx, ink, style).rotation = rotation;
    }
}

}  // namespace engine
