#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/Camera2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/PathRasterizer.h"

namespace engine {

// Paints the shapes of a draw list (in its sorted order) into a picture of `width` × `height`
// pixels as seen through `camera`, transparent where nothing is drawn. Text and images are left
// out. For still content shown again and again, such as a landscape: painted once, then shown as
// an image. A big picture can be painted a band of rows at a time, spread over several frames.
class ShapePainter {
public:
    ShapePainter(const DrawList& list, const Camera2D& camera, int width, int height);

    // Paints the next `rows` rows; true once the whole picture is painted.
    bool PaintRows(int rows);
    [[nodiscard]] bool done() const { return nextRow_ >= height_; }
    // The picture as RGBA bytes, row by row, as RenderBackend::CreateImage takes them; rows not
    // painted yet are transparent.
    [[nodiscard]] const std::vector<std::uint8_t>& rgba() const { return rgba_; }

private:
    int width_, height_;
    int nextRow_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::vector<std::uint8_t> rgba_;
    std::vector<std::pair<PixelClip, PathBatch>> runs_;  // shapes in drawing order, by clip
    PathRasterizer rasterizer_;
};

// The whole picture at once.
[[nodiscard]] std::vector<std::uint8_t> PaintShapes(const DrawList& list, const Camera2D& camera, int width,
                                                    int height);

}  // namespace engine
