#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/CoverageCache.h"
#include "engine/render/Mesh.h"
#include "engine/render/PixelBlend.h"

namespace engine {

// Closed outlines in screen pixels, grouped into flat-coloured shapes, waiting to be filled.
// A shape's outlines are filled together by the non-zero rule, so a ring is an outer outline
// with its inner one wound the other way.
struct PathBatch {
    struct Shape {
        std::size_t firstOutline = 0, outlineCount = 0;
        Color8 color;
    };
    struct Outline {
        std::size_t firstPoint = 0, pointCount = 0;
    };
    std::vector<Vector2> points;
    std::vector<Outline> outlines;
    std::vector<Shape> shapes;

    void Clear() {
        points.clear();
        outlines.clear();
        shapes.clear();
    }
    [[nodiscard]] bool empty() const { return shapes.empty(); }
    void BeginShape(Color8 color) { shapes.push_back({outlines.size(), 0, color}); }
    // Adds an outline to the shape begun last; reversed: walked from its last point to its first.
    void AddOutline(std::span<const Vector2> outline, bool reversed = false);
};

// Fills shapes into memory with exact area coverage: each pixel takes the shape's colour at the
// fraction of its square the shape covers, so every edge is anti-aliased however it is turned.
// The inside of a row is one run, so a shape costs about its outline plus its rows, not its
// triangles. A shape drawn again at the same place relative to the pixel grid is painted from the
// runs it left the time before.
class PathRasterizer {
public:
    void Fill(const PathBatch& batch, PixelTarget target, PixelClip clip);

    [[nodiscard]] const CoverageCache& cache() const { return cache_; }

private:
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    void FillShape(const PathBatch& batch, const PathBatch::Shape& shape, PixelClip clip);
    [[nodiscard]] bool FindBox(const PathBatch& batch, const PathBatch::Shape& shape, PixelClip clip);
    void TakeLocalOutlines(const PathBatch& batch, const PathBatch::Shape& shape);
    void PrepareCells();
    void Paint(const std::vector<CoverageCache::Run>& runs, Color8 color);
    void PaintInClip(int row, int from, int to, Color8 color);
    void AddEdge(Vector2 a, Vector2 b);
    void AddClippedEdge(Vector2 a, Vector2 b);
    void AddEdgeInRows(Vector2 top, Vector2 bottom, float direction);
    void MarkWritten(int row, int from, int to);
    void Sweep(Color8 color);
    void EmitRun(int row, int from, int to, Color8 color, int alpha);

    PixelTarget target_;
    Box box_;         // the shape's pixels on the whole target
    PixelClip clip_;  // the part of the box that is painted
    int stride_ = 0;
    int words_ = 0;                             // words of `written_` per row
    std::vector<float> cover_;                  // per cell of the box: change of coverage from the cell on
    std::vector<std::uint64_t> written_;        // per cell of the box, one bit: cover_ written there
    std::vector<int> touchedFrom_, touchedTo_;  // per row of the box: the first and last cell written
    std::vector<Vector2> local_;                // the shape's outlines in box-local pixels
    std::vector<std::uint32_t> counts_;         // points per outline
    CoverageCache cache_;
    std::vector<CoverageCache::Run> runs_;  // the shape's runs, while they are being kept
    bool keepRuns_ = false;
};

}  // namespace engine
