/*
 * Paints shapes in two stages. The constructor turns the sorted commands into outlines, grouped
 * into runs that share a clip; PaintRows then fills every run for one band of rows and converts
 * that band to bytes.
 */
#include "engine/render/ShapePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PathRasterizer.h"
#include "engine/render/ShapeTessellator.h"

namespace engine {
namespace {

[[nodiscard]] PixelClip ClipOf(const DrawCommand& command, const Camera2D& camera, int width, int height) {
    if (!command.settings.clip) return {0, 0, width, height};
    const Rect& r = *command.settings.clip;
    Vector2 a{r.x, r.y}, b{r.x + r.w, r.y + r.h};
    if (command.settings.space == DrawSpace::World) {
        // World y points up, so the rect's top edge, y + h, has the smaller screen y.
        a = camera.WorldToScreen({r.x, r.y + r.h});
        b = camera.WorldToScreen({r.x + r.w, r.y});
    }
    return {static_cast<int>(std::floor(std::min(a.x, b.x))),
            static_cast<int>(std::floor(std::min(a.y, b.y))), static_cast<int>(std::ceil(std::max(a.x, b.x))),
            static_cast<int>(std::ceil(std::max(a.y, b.y)))};
}

[[nodiscard]] bool SameClip(PixelClip a, PixelClip b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

}  // namespace

ShapePainter::ShapePainter(const DrawList& list, const Camera2D& camera, int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    rgba_.assign(pixels_.size() * 4, 0);
    Mesh unused;
    ShapeTessellator tessellator(unused);
    for (const DrawCommand* command : list.Sorted()) {
        const PixelClip clip = ClipOf(*command, camera, width_, height_);
        // Only the latest run is compared, which keeps the drawing order. Growing runs_ can move
        // its batches, so the tessellator gets a fresh pointer after each emplace_back.
        if (runs_.empty() || !SameClip(runs_.back().first, clip)) {
            runs_.emplace_back(clip, PathBatch{});
            tessellator.UseOutlines(&runs_.back().second);
        }
        // Culling goes by camera.viewportSize, not by this picture's size, so the viewport has to
        // cover the picture.
        tessellator.Append(*command, list.PointsOf(*command), camera);
    }
}

bool ShapePainter::PaintRows(int rows) {
    if (done()) return true;
    // At least one row is painted per call, so repeated calls reach the end even with rows at 0.
    const int to = std::min(height_, nextRow_ + std::max(rows, 1));
    const PixelTarget target{pixels_.data(), width_, height_, width_};
    for (const auto& [clip, batch] : runs_) {
        // For rows 100 to 200, a clip from 150 to 400 leaves 150 to 200.
        const PixelClip band{clip.x0, std::max(clip.y0, nextRow_), clip.x1, std::min(clip.y1, to)};
        if (band.y0 < band.y1) rasterizer_.Fill(batch, target, band);
    }
    // Painted rows become the picture's bytes at once, so finishing costs no extra pass.
    const auto first = static_cast<std::size_t>(nextRow_) * static_cast<std::size_t>(width_);
    const auto last = static_cast<std::size_t>(to) * static_cast<std::size_t>(width_);
    for (std::size_t i = first; i < last; ++i) {
        // Alpha sits in the top byte, then red, green and blue: 0x80FF4000 becomes FF 40 00 80.
        const std::uint32_t p = pixels_[i];
        rgba_[4 * i] = static_cast<std::uint8_t>(p >> 16);
        rgba_[4 * i + 1] = static_cast<std::uint8_t>(p >> 8);
        rgba_[4 * i + 2] = static_cast<std::uint8_t>(p);
        rgba_[4 * i + 3] = static_cast<std::uint8_t>(p >> 24);
    }
    nextRow_ = to;
    return done();
}

std::vector<std::uint8_t> PaintShapes(const DrawList& list, const Camera2D& camera, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    ShapePainter painter(list, camera, width, height);
    painter.PaintRows(height);
    return painter.rgba();
}

}  // namespace engine
