#include "engine/render/PathRasterizer.h"

#include <bit>
#include <climits>
#include <cmath>

namespace engine {
namespace {

constexpr float kFar = 1 << 20;  // pixels; farther points are pulled in so the sums stay finite

[[nodiscard]] Vector2 AtY(Vector2 a, Vector2 b, float y) {
    return {a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
}

[[nodiscard]] Vector2 AtX(Vector2 a, Vector2 b, float x) {
    return {x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
}

}  // namespace

void PathBatch::AddOutline(std::span<const Vector2> outline, bool reversed) {
    if (shapes.empty() || outline.size() < 3) return;
    outlines.push_back({points.size(), outline.size()});
    if (reversed) {
        points.insert(points.end(), outline.rbegin(), outline.rend());
    } else {
        points.insert(points.end(), outline.begin(), outline.end());
    }
    ++shapes.back().outlineCount;
}

void PathRasterizer::Fill(const PathBatch& batch, PixelTarget target, PixelClip clip) {
    target_ = target;
    clip.x0 = std::max(clip.x0, 0);
    clip.y0 = std::max(clip.y0, 0);
    clip.x1 = std::min(clip.x1, target.width);
    clip.y1 = std::min(clip.y1, target.height);
    if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return;
    for (const PathBatch::Shape& shape : batch.shapes) FillShape(batch, shape, clip);
}

// NOTE: a shape is rasterised in its box on the whole target and only painted inside the clip, so
// the runs it leaves serve it again under any clip (a frame drawn in parts cuts shapes anew each
// time) and a cut shape shows exactly the pixels it has uncut.
void PathRasterizer::FillShape(const PathBatch& batch, const PathBatch::Shape& shape, PixelClip clip) {
    if (shape.color.a == 0 || shape.outlineCount == 0) return;
    if (!FindBox(batch, shape, {0, 0, target_.width, target_.height})) return;
    clip_ = {std::max(clip.x0, box_.x0), std::max(clip.y0, box_.y0), std::min(clip.x1, box_.x1),
             std::min(clip.y1, box_.y1)};
    if (clip_.x0 >= clip_.x1 || clip_.y0 >= clip_.y1) return;
    TakeLocalOutlines(batch, shape);
    CoverageCache::Key key{local_, counts_, box_.x1 - box_.x0, box_.y1 - box_.y0, shape.color.a};
    CoverageCache::Sign(key);
    if (const auto* runs = cache_.Find(key)) {
        Paint(*runs, shape.color);
        return;
    }
    keepRuns_ = cache_.WorthKeeping(key);
    runs_.clear();
    PrepareCells();
    std::size_t first = 0;
    for (const std::uint32_t count : counts_) {
        for (std::size_t i = 0; i < count; ++i) AddEdge(local_[first + i], local_[first + (i + 1) % count]);
        first += count;
    }
    Sweep(shape.color);
    if (keepRuns_) cache_.Keep(key, runs_);
}

bool PathRasterizer::FindBox(const PathBatch& batch, const PathBatch::Shape& shape, PixelClip clip) {
    float minX = kFar, minY = kFar, maxX = -kFar, maxY = -kFar;
    for (std::size_t o = shape.firstOutline; o < shape.firstOutline + shape.outlineCount; ++o) {
        const PathBatch::Outline& outline = batch.outlines[o];
        for (std::size_t i = outline.firstPoint; i < outline.firstPoint + outline.pointCount; ++i) {
            const Vector2 p = batch.points[i];
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    box_ = {std::max(clip.x0, static_cast<int>(std::floor(std::max(minX, -kFar)))),
            std::max(clip.y0, static_cast<int>(std::floor(std::max(minY, -kFar)))),
            std::min(clip.x1, static_cast<int>(std::ceil(std::min(maxX, kFar)))),
            std::min(clip.y1, static_cast<int>(std::ceil(std::min(maxY, kFar))))};
    return box_.x0 < box_.x1 && box_.y0 < box_.y1;
}

// The raster of a shape depends only on these points and the box's size, which makes them the
// key its runs are kept under.
void PathRasterizer::TakeLocalOutlines(const PathBatch& batch, const PathBatch::Shape& shape) {
    const Vector2 origin{static_cast<float>(box_.x0), static_cast<float>(box_.y0)};
    local_.clear();
    counts_.clear();
    for (std::size_t o = shape.firstOutline; o < shape.firstOutline + shape.outlineCount; ++o) {
        const PathBatch::Outline& outline = batch.outlines[o];
        counts_.push_back(static_cast<std::uint32_t>(outline.pointCount));
        for (std::size_t i = outline.firstPoint; i < outline.firstPoint + outline.pointCount; ++i) {
            const Vector2 p = batch.points[i];
            local_.push_back(Vector2{std::clamp(p.x, -kFar, kFar), std::clamp(p.y, -kFar, kFar)} - origin);
        }
    }
}

void PathRasterizer::PrepareCells() {
    const int rows = box_.y1 - box_.y0;
    stride_ = box_.x1 - box_.x0 + 2;  // two spare cells: an edge on the right border writes past it
    const auto cells = static_cast<std::size_t>(stride_) * static_cast<std::size_t>(rows);
    if (cover_.size() < cells) cover_.resize(cells, 0.f);
    words_ = (stride_ + 63) / 64;
    const auto words = static_cast<std::size_t>(words_) * static_cast<std::size_t>(rows);
    if (written_.size() < words) written_.resize(words, 0);
    if (touchedFrom_.size() < static_cast<std::size_t>(rows)) {
        touchedFrom_.resize(static_cast<std::size_t>(rows), INT_MAX);
        touchedTo_.resize(static_cast<std::size_t>(rows), -1);
    }
}

void PathRasterizer::Paint(const std::vector<CoverageCache::Run>& runs, Color8 color) {
    for (const CoverageCache::Run& run : runs)
        PaintInClip(run.row, run.from, run.to, color.WithAlpha(run.alpha));
}

void PathRasterizer::PaintInClip(int row, int from, int to, Color8 color) {
    const int y = box_.y0 + row;
    if (y < clip_.y0 || y >= clip_.y1) return;
    const int x0 = std::max(box_.x0 + from, clip_.x0), x1 = std::min(box_.x0 + to, clip_.x1);
    std::uint32_t* pixels = target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.pitch;
    FillRun(pixels + x0, pixels + x1, color);
}

void PathRasterizer::EmitRun(int row, int from, int to, Color8 color, int alpha) {
    if (alpha == 0 || from >= to) return;
    PaintInClip(row, from, to, color.WithAlpha(static_cast<std::uint8_t>(alpha)));
    if (keepRuns_) runs_.push_back({row, from, to, static_cast<std::uint8_t>(alpha)});
}

// Keeps the part of the edge inside the box's rows, then splits it where it leaves the box's
// columns: a part left of the box still changes the winding of every cell to its right, so it
// lies along the left border instead; a part right of the box changes no cell in it.
void PathRasterizer::AddEdge(Vector2 a, Vector2 b) {
    if (a.y == b.y) return;
    const float direction = a.y < b.y ? 1.f : -1.f;
    Vector2 top = a.y < b.y ? a : b, bottom = a.y < b.y ? b : a;
    const auto height = static_cast<float>(box_.y1 - box_.y0);
    if (bottom.y <= 0 || top.y >= height) return;
    if (top.y < 0) top = AtY(top, bottom, 0);
    if (bottom.y > height) bottom = AtY(top, bottom, height);
    const auto width = static_cast<float>(box_.x1 - box_.x0);
    Vector2 cuts[4] = {top, {}, {}, bottom};
    int count = 1;
    const float lo = std::min(top.x, bottom.x), hi = std::max(top.x, bottom.x);
    const bool crossesLeft = lo < 0 && hi > 0, crossesRight = lo < width && hi > width;
    // Cut points in the order the edge meets them from the top.
    const bool leftFirst = top.x < bottom.x;
    if (crossesLeft && crossesRight) {
        cuts[count++] = AtX(top, bottom, leftFirst ? 0 : width);
        cuts[count++] = AtX(top, bottom, leftFirst ? width : 0);
    } else if (crossesLeft) {
        cuts[count++] = AtX(top, bottom, 0);
    } else if (crossesRight) {
        cuts[count++] = AtX(top, bottom, width);
    }
    cuts[count++] = bottom;
    for (int i = 0; i + 1 < count; ++i) {
        Vector2 p = cuts[i], q = cuts[i + 1];
        if (q.y <= p.y) continue;
        const float mid = (p.x + q.x) / 2;
        if (mid >= width) continue;
        if (mid <= 0) p.x = q.x = 0;
        p.x = std::clamp(p.x, 0.f, width);
        q.x = std::clamp(q.x, 0.f, width);
        AddEdgeInRows(p, q, direction);
    }
}

// For each row the edge passes, the signed height it spans there is spread over the cells it
// crosses so that a running sum along the row gives each pixel's covered area: cells right of
// the edge see the whole height, the cells it crosses the part of their square right of it.
void PathRasterizer::AddEdgeInRows(Vector2 top, Vector2 bottom, float direction) {
    const float slope = (bottom.x - top.x) / (bottom.y - top.y);
    // Both ends lie in [0, width]; rounding along the way must not step outside.
    const float leftmost = std::min(top.x, bottom.x), rightmost = std::max(top.x, bottom.x);
    const int firstRow = static_cast<int>(std::floor(top.y));
    const int lastRow = std::min(static_cast<int>(std::ceil(bottom.y)), box_.y1 - box_.y0);
    float x = top.x;
    for (int row = std::max(firstRow, 0); row < lastRow; ++row) {
        const float rowTop = std::max(static_cast<float>(row), top.y);
        const float rowBottom = std::min(static_cast<float>(row + 1), bottom.y);
        if (rowBottom <= rowTop) continue;
        const float nextX = std::clamp(top.x + slope * (rowBottom - top.y), leftmost, rightmost);
        const float d = (rowBottom - rowTop) * direction;
        const float x0 = std::min(x, nextX), x1 = std::max(x, nextX);
        float* cells = cover_.data() + static_cast<std::ptrdiff_t>(row) * stride_;
        const int c0 = static_cast<int>(std::floor(x0));
        int c1 = static_cast<int>(std::ceil(x1));
        if (x1 - x0 < 1e-4f || c1 <= c0 + 1) {  // within one cell
            const int c = c0;
            const float inCell = std::clamp((x0 + x1) / 2 - static_cast<float>(c), 0.f, 1.f);
            cells[c] += d * (1 - inCell);
            cells[c + 1] += d * inCell;
            c1 = c + 1;
        } else {
            const float perX = d / (x1 - x0);  // height per pixel of width
            float before = 0;                  // coverage of the cell to the left
            for (int c = c0; c < c1; ++c) {
                const float l = std::max(static_cast<float>(c), x0),
                            r = std::min(static_cast<float>(c + 1), x1);
                const float covered =
                    perX * (l - x0) + perX * (r - l) * (static_cast<float>(c + 1) - (l + r) / 2);
                cells[c] += covered - before;
                before = covered;
            }
            cells[c1] += d - before;
        }
        MarkWritten(row, c0, c1);
        x = nextX;
    }
}

void PathRasterizer::MarkWritten(int row, int from, int to) {
    auto& first = touchedFrom_[static_cast<std::size_t>(row)];
    auto& last = touchedTo_[static_cast<std::size_t>(row)];
    first = std::min(first, from);
    last = std::max(last, to);
    std::uint64_t* bits = written_.data() + static_cast<std::ptrdiff_t>(row) * words_;
    for (int word = from / 64; word <= to / 64; ++word) {
        const int lo = std::max(from - word * 64, 0), hi = std::min(to - word * 64, 63);
        const std::uint64_t upTo = hi == 63 ? ~0ull : (1ull << (hi + 1)) - 1;
        bits[word] |= upTo & ~((1ull << lo) - 1);
    }
}

// Runs along each row through the cells written only: between them the coverage holds, so the
// pixels there are one run of one alpha. Leaves the cells and their bits zero for the next shape.
void PathRasterizer::Sweep(Color8 color) {
    const int width = box_.x1 - box_.x0, rows = box_.y1 - box_.y0;
    const float alphaScale = static_cast<float>(color.a);
    for (int row = 0; row < rows; ++row) {
        int& from = touchedFrom_[static_cast<std::size_t>(row)];
        int& to = touchedTo_[static_cast<std::size_t>(row)];
        if (from > to) continue;
        float* cells = cover_.data() + static_cast<std::ptrdiff_t>(row) * stride_;
        std::uint64_t* bits = written_.data() + static_cast<std::ptrdiff_t>(row) * words_;
        float sum = 0;
        int runStart = from, runAlpha = 0;
        for (int word = from / 64; word <= to / 64; ++word) {
            std::uint64_t pending = bits[word];
            bits[word] = 0;
            while (pending != 0) {
                const int x = word * 64 + std::countr_zero(pending);
                pending &= pending - 1;
                sum += cells[x];
                cells[x] = 0;
                if (x >= width) continue;
                const int alpha = static_cast<int>(std::min(std::abs(sum), 1.f) * alphaScale + 0.5f);
                if (alpha == runAlpha) continue;
                EmitRun(row, runStart, x, color, runAlpha);
                runStart = x;
                runAlpha = alpha;
            }
        }
        // Past the last cell written the coverage no longer changes.
        EmitRun(row, runStart, width, color, runAlpha);
        from = INT_MAX;
        to = -1;
    }
}

}  // namespace engine
