// Drawing a frame in the parts where it differs from the frame before.
#include <algorithm>
#include <cmath>

#include "engine/render/FrameSignature.h"
#include "engine/render/sdl/SdlCanvas.h"

namespace engine {
namespace {

constexpr std::uint64_t kOwnSeed = 0x5bd1e995u;  // a command's fingerprint on its own, not chained

[[nodiscard]] float ScaleOf(const DrawCommand& command, const Camera2D& camera) {
    return command.settings.space == DrawSpace::World ? camera.PixelsPerUnit() : 1.f;
}

[[nodiscard]] Vector2 ScreenPoint(const DrawCommand& command, const Camera2D& camera) {
    return command.settings.space == DrawSpace::World ? camera.WorldToScreen(command.center) : command.center;
}

[[nodiscard]] PixelClip Intersect(PixelClip a, PixelClip b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

[[nodiscard]] bool Empty(PixelClip a) {
    return a.x0 >= a.x1 || a.y0 >= a.y1;
}

// The box of a rect turned by `degrees` about `pivot`: the circle through its farthest corner.
[[nodiscard]] PixelClip TurnedBox(float x0, float y0, float x1, float y1, float degrees, Vector2 pivot) {
    if (degrees != 0) {
        float r = 0;
        for (const Vector2 corner : {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x0, y1}, Vector2{x1, y1}})
            r = std::max(r, Vector2::Distance(corner, pivot));
        x0 = pivot.x - r;
        y0 = pivot.y - r;
        x1 = pivot.x + r;
        y1 = pivot.y + r;
    }
    constexpr float kFar = 1 << 20;
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1)))
        return {0, 0, 1 << 20, 1 << 20};
    // Two pixels more on each side: filtering of a scaled copy reaches a pixel past the target.
    return {static_cast<int>(std::floor(std::clamp(x0, -kFar, kFar))) - 2,
            static_cast<int>(std::floor(std::clamp(y0, -kFar, kFar))) - 2,
            static_cast<int>(std::ceil(std::clamp(x1, -kFar, kFar))) + 2,
            static_cast<int>(std::ceil(std::clamp(y1, -kFar, kFar))) + 2};
}

}  // namespace

bool SdlCanvas::DrawChangedParts(const DrawList& list, std::span<const DrawCommand* const> sorted,
                                 const Camera2D& camera, Color clear) {
    // Only pixels this canvas writes itself are still there from the last frame.
    if (!OwnsPixels()) return false;
    commandSignatures_.resize(sorted.size());
    commandBounds_.resize(sorted.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const std::span<const Vector2> points = list.PointsOf(*sorted[i]);
        commandSignatures_[i] = ChainSignature(kOwnSeed, *sorted[i], points, camera);
        commandBounds_[i] = CommandBounds(*sorted[i], points, camera);
    }
    if (!damage_.Compare(ViewSignature(camera, clear), commandSignatures_, commandBounds_, surface_->w,
                         surface_->h))
        return false;
    for (const PixelClip& part : damage_.rects()) DrawPart(list, sorted, camera, clear, part);
    part_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
    return true;
}

// Clears the part and draws in it, in order, every command that may touch it.
void SdlCanvas::DrawPart(const DrawList& list, std::span<const DrawCommand* const> sorted,
                         const Camera2D& camera, Color clear, PixelClip part) {
    part_ = SDL_Rect{part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0};
    FlushShapes();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
    const Color8 background = Color8::From(clear);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
    SDL_RenderFillRect(renderer_, &*part_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (Empty(Intersect(commandBounds_[i], part))) continue;
        const DrawCommand* command = sorted[i];
        const std::optional<SDL_Rect> clip = ClipOf(*command, camera);
        if (clip->w <= 0 || clip->h <= 0) continue;  // an empty clip would mean none to SDL
        DrawCommandAt(list, *command, camera);
    }
    FlushShapes();
}

PixelClip SdlCanvas::CommandBounds(const DrawCommand& command, std::span<const Vector2> points,
                                   const Camera2D& camera) {
    PixelClip box{0, 0, 1 << 20, 1 << 20};
    if (const auto shape = ShapeTessellator::ScreenBounds(command, points, camera)) {
        box = *shape;
    } else if (command.shape == DrawShape::Text) {
        box = TextBounds(command, camera);
    } else if (command.shape == DrawShape::Image) {
        const auto it = images_.find(command.texture);
        if (it == images_.end()) return {};
        const SDL_FRect r = ImageTarget(command, camera, it->second);
        box = TurnedBox(r.x, r.y, r.x + r.w, r.y + r.h, command.rotation, {r.x + r.w / 2, r.y + r.h / 2});
    }
    const auto saved = part_;
    part_.reset();
    if (const std::optional<SDL_Rect> clip = ClipOf(command, camera))
        box = Intersect(box, {clip->x, clip->y, clip->x + clip->w, clip->y + clip->h});
    part_ = saved;
    return box;
}

// Where DrawText puts the line, its outline and its shadow.
PixelClip SdlCanvas::TextBounds(const DrawCommand& command, const Camera2D& camera) {
    const int sizePx = static_cast<int>(std::lround(command.textSize * ScaleOf(command, camera)));
    const auto line = text_.Get(command.text, sizePx, command.textStyle.bold, 0);
    if (!line.texture) return {};
    const Vector2 anchor = ScreenPoint(command, camera);
    const float w = static_cast<float>(line.width), h = static_cast<float>(line.height);
    const TextAlign align = command.textStyle.align;
    const float shift = align == TextAlign::Left ? 0.f : (align == TextAlign::Center ? -w / 2 : -w);
    const float x0 = std::round(anchor.x + shift), y0 = std::round(anchor.y - h / 2);
    // The outline is a line width of size / 14 on each side, the shadow a drop of size / 16.
    const float grow = 2.f + static_cast<float>(sizePx) / 7.f;
    return TurnedBox(x0 - grow, y0 - grow, x0 + w + grow, y0 + h + grow, command.rotation,
                     {std::round(anchor.x + shift) - shift, y0 + h / 2});
}

}  // namespace engine
