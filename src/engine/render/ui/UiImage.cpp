/*
 * Turns the widget's frame into a box of screen pixels and draws a picture or a shape into it, cut
 * down to the fill amount. DrawUi settles the fill first: a partial radial fill of a plain shape
 * goes to DrawRadial and ends there, with neither shadow nor outline, while straight fills narrow
 * the clip or the box before DrawShape runs. DrawShape then draws the shadow, if it is visible,
 * and the widget over it. Geometry is worked out with y up and negated for the screen, where y
 * runs down.
 */
#include "engine/render/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/render/Graphics.h"

namespace engine {

// The widget's rect in screen pixels: centre, size, turn, and pixels per local unit on each axis.
struct UiImage::Box {
    Vector2 center;
    Vector2 size;
    // Degrees, counter-clockwise as seen on screen.
    float rotation = 0;
    Vector2 pixels{1, 1};
    [[nodiscard]] bool axisAligned() const { return std::abs(rotation) < 0.01f; }
};

namespace {

constexpr float kTurn = 2 * kPi;

// Where a ray from the centre at `angle` leaves a rect or ellipse of the given half size.
Vector2 EdgePoint(UiShape shape, Vector2 half, float angle) {
    const Vector2 d{std::cos(angle), std::sin(angle)};
    if (shape != UiShape::Rect) return {d.x * half.x, d.y * half.y};
    // The ray leaves through whichever side it reaches first, hence the smaller factor. With half
    // size 50 by 20 at 45 degrees, tx is about 70.7 and ty about 28.3, which gives the point (20,
    // 20). A ray nearly parallel to a side gets a huge factor instead of a division by zero.
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f;
    return d * std::min(tx, ty);
}

// Angles of a sweep from the top, with the rect's corners added so they stay sharp.
std::vector<float> SweepAngles(UiShape shape, Vector2 half, float amount, bool clockwise) {
    const float start = kPi / 2, sweep = amount * kTurn * (clockwise ? -1.f : 1.f);
    // A full turn takes 72 steps of 5 degrees. An amount of 0.25 clockwise takes 18, running from
    // 90 degrees down to 0.
    const int steps = std::max(4, static_cast<int>(std::ceil(amount * 72)));
    std::vector<float> angles;
    for (int i = 0; i <= steps; ++i) angles.push_back(start + sweep * static_cast<float>(i) / steps);
    if (shape == UiShape::Rect) {
        const float corner = std::atan2(half.y, half.x);
        for (float c : {corner, kPi - corner, kPi + corner, kTurn - corner}) {
            // A sweep can run down to -270 degrees or up to 450, so each corner is also tried one
            // turn lower and higher. The strict comparison below keeps corners at the sweep's ends
            // from being added twice.
            for (float turn : {-kTurn, 0.f, kTurn}) {
                const float a = c + turn, lo = std::min(start, start + sweep),
                            hi = std::max(start, start + sweep);
                if (a > lo && a < hi) angles.push_back(a);
            }
        }
        // The corners were appended last; sorting in the sweep's direction puts them in place
        // along the outline.
        std::sort(angles.begin(), angles.end(),
                  [clockwise](float a, float b) { return clockwise ? a > b : a < b; });
    }
    return angles;
}

}  // namespace

// A named image wins over the texture id. pixelSize is written just for a named image, so the
// caller's value stands for a bare texture.
int UiImage::PictureTexture(const UiDrawContext& context, Vector2* pixelSize) const {
    if (image.empty()) return texture;
    const LoadedImage loaded = context.graphics.Image(engine().assets().root() / image);
    if (pixelSize) *pixelSize = loaded.size;
    return loaded.texture;
}

void UiImage::DrawUi(UiDrawContext& context, const UiFrame& frame) {
    const float amount = fillMethod == UiFillMethod::None ? 1.f : Clamp01(fillAmount);
    if (amount <= 0 || frame.rect.w == 0 || frame.rect.h == 0) return;
    Box box;
    const Vector2 scale = frame.Scale() * context.PixelsPerUnit();
    box.pixels = scale;
    box.center = context.ToScreen(frame.CanvasCenter());
    box.size = {std::abs(frame.rect.w) * scale.x, std::abs(frame.rect.h) * scale.y};
    box.rotation = frame.RotationDegrees();
    const Color fill = DrawColor(context);
    // Pictures are excluded here, so one with a radial fill is drawn whole further down.
    if (amount < 1 && fillMethod == UiFillMethod::Radial && image.empty() && texture == 0) {
        DrawRadial(context, box, fill);
        return;
    }
    if (amount < 1 && (fillMethod == UiFillMethod::Horizontal || fillMethod == UiFillMethod::Vertical)) {
        const bool across = fillMethod == UiFillMethod::Horizontal;
        if (box.axisAligned()) {
            // A clip cuts the shape straight, the way a filling bar looks, without squashing it.
            DrawSettings s = context.list.settings();
            const Vector2 topLeft = box.center - box.size / 2;
            // The 64 pixel margins leave room for outlines and shadows on the sides that are not
            // being cut. A bar 100 high at 0.3 gets a clip starting 70 below its top and reaching
            // 64 past its bottom.
            s.clip = across ? Rect{topLeft.x, topLeft.y - 64, box.size.x * amount, box.size.y + 128}
                            : Rect{topLeft.x - 64, topLeft.y + box.size.y * (1 - amount), box.size.x + 128,
                                   box.size.y * amount + 64};
            context.list.settings(s);
        } else {
            const float rad = box.rotation * kDeg2Rad;
            // The widget's own right and up directions in screen pixels, used because the clip is
            // an upright rectangle and cannot follow a turned bar.
            const Vector2 alongX{std::cos(rad), -std::sin(rad)}, alongY{-std::sin(rad), -std::cos(rad)};
            if (across) {
                // Moving the centre back by half the lost length holds the starting edge still: a
                // width of 200 at 0.25 loses 150, so the centre moves 75 and the left edge stays
                // 100 from the old centre.
                box.center = box.center - alongX * (box.size.x * (1 - amount) / 2);
                box.size.x *= amount;
            } else {
                box.center = box.center - alongY * (box.size.y * (1 - amount) / 2);
                box.size.y *= amount;
            }
        }
    }
    if (shadowColor.a > 0) {
        Box shadow = box;
        // The offset is scaled but not turned, so the shadow falls the same way on screen however
        // the widget is rotated.
        shadow.center = shadow.center + Vector2{shadowOffset.x, -shadowOffset.y} * context.PixelsPerUnit();
        DrawShape(context, shadow, DrawColor(context, shadowColor), false);
    }
    DrawShape(context, box, fill, true);
}

void UiImage::DrawShape(UiDrawContext& context, const Box& box, Color fill, bool withOutline) const {
    DrawList& list = context.list;
    Vector2 picture;
    // A named picture ends the method here even when it has no texture id; the shape, its corners
    // and its outline apply only without a picture.
    if (const int id = PictureTexture(context, &picture); id != 0 || !image.empty()) {
        Vector2 size = box.size;
        if (preserveAspect && picture.x > 0 && picture.y > 0) {
            // The tighter axis decides: a 50 by 50 picture in a 200 by 100 box gets a factor of 2
            // and is drawn 100 by 100.
            const float fit = std::min(size.x / picture.x, size.y / picture.y);
            size = picture * fit;
        }
        // An unreadable picture leaves a plain box, so the layout still shows.
        if (id != 0)
            list.Image(id, box.center, size, fill, box.rotation);
        else
            list.FillRect(box.center, size, fill, 0, box.rotation);
        return;
    }
    // Radii and thicknesses have no axis of their own, so they take the mean of both scales: 2 and
    // 4 give 3.
    const float uniform = (box.pixels.x + box.pixels.y) / 2;
    const float outline = outlineThickness * uniform;
    const bool outlined = withOutline && outline > 0 && outlineColor.a > 0;
    const Color edge = DrawColor(context, outlineColor);
    switch (shape) {
        case UiShape::Rect:
            list.FillRect(box.center, box.size, fill, cornerRadius * uniform, box.rotation);
            if (outlined)
                list.OutlineRect(box.center, box.size, outline, edge, cornerRadius * uniform, box.rotation);
            break;
        case UiShape::Ellipse:
            list.FillEllipse(box.center, box.size / 2, fill, box.rotation);
            if (outlined) list.Ring(box.center, std::min(box.size.x, box.size.y) / 2, outline, edge);
            break;
        case UiShape::Ring:
            list.Ring(box.center, std::min(box.size.x, box.size.y) / 2, ringThickness * uniform, fill);
            break;
        case UiShape::Polygon: {
            std::vector<Vector2> pixels;
            pixels.reserve(points.size());
            // Fractions become pixel offsets from the centre: (0.5, 0.5) in a 100 by 40 box is
            // (50, -20). Fewer than three points draw nothing.
            for (Vector2 p : points) pixels.push_back({p.x * box.size.x, -p.y * box.size.y});
            if (pixels.size() >= 3) list.FillPolygon(box.center, pixels, fill, box.rotation);
            break;
        }
    }
}

void UiImage::DrawRadial(UiDrawContext& context, const Box& box, Color fill) const {
    const Vector2 half = box.size / 2;
    const auto angles = SweepAngles(shape, half, Clamp01(fillAmount), fillClockwise);
    const float rad = box.rotation * kDeg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    // Local y up to screen pixels (y down), turned with the widget.
    auto toScreen = [&](Vector2 p) { return Vector2{p.x * c - p.y * s, -(p.x * s + p.y * c)}; };
    if (shape == UiShape::Ring) {
        const float radius = std::min(half.x, half.y);
        const float thickness = ringThickness * (box.pixels.x + box.pixels.y) / 2;
        // The strokes follow the middle of the band so its outer edge stays on the radius: radius
        // 50 with thickness 8 puts them at 46.
        const float middle = radius - thickness / 2;
        for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
            const Vector2 a = toScreen({std::cos(angles[i]) * middle, std::sin(angles[i]) * middle});
            const Vector2 b = toScreen({std::cos(angles[i + 1]) * middle, std::sin(angles[i + 1]) * middle});
            // Each piece runs a little past its end so neighbours overlap instead of leaving slits.
            const Vector2 stretch = (b - a).Normalized() * 0.5f;
            context.list.Line(box.center + a - stretch, box.center + b + stretch, thickness, fill);
        }
        return;
    }
    std::vector<Vector2> pie{{0, 0}};
    for (float a : angles) pie.push_back(toScreen(EdgePoint(shape, half, a)));
    // No rotation is passed because toScreen has already turned the points; passing it would turn
    // the pie twice.
    context.list.FillPolygon(box.center, pie, fill);
}

}  // namespace engine
