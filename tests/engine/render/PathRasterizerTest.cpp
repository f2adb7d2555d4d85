/*
 * Fills outlines with soft, coverage-based edges into a 24 by 24 opaque black canvas and checks
 * single pixels, summed coverage and whole images. Outlines are collected in a PathBatch, where
 * BeginShape sets the colour for the outlines added after it, and Fill then paints the batch under
 * a clip. Most tests use a new rasterizer for each fill. The last two keep one alive across many
 * fills, so that its coverage cache comes into play.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/PathRasterizer.h"

using namespace engine;

namespace {

struct Canvas {
    int w = 24, h = 24;
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(24 * 24, 0xFF000000u);  // opaque black
    PixelTarget target() { return {pixels.data(), w, h, w}; }
    [[nodiscard]] std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * w + x)]; }
    [[nodiscard]] int Grey(int x, int y) const { return static_cast<int>(At(x, y) & 0xFF); }
    // Only meaningful for opaque white on the untouched black canvas, where a pixel's grey divided
    // by 255 is the share of it that is covered.
    [[nodiscard]] double Covered() const {  // white drawn over black: the sum of covered area
        double sum = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) sum += Grey(x, y) / 255.0;
        return sum;
    }
};

std::vector<Vector2> Circle(Vector2 center, float radius, int segments, bool clockwise = false) {
    std::vector<Vector2> points;
    for (int i = 0; i < segments; ++i) {
        // A negative angle visits the same kind of circle in the opposite direction, which
        // reverses the winding and leaves the area alone.
        const float angle =
            2 * kPi * static_cast<float>(i) / static_cast<float>(segments) * (clockwise ? -1.f : 1.f);
        points.push_back(center + Vector2{std::cos(angle), std::sin(angle)} * radius);
    }
    return points;
}

std::vector<Vector2> Box(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

void FillOne(Canvas& canvas, const std::vector<Vector2>& outline, Color8 color,
             PixelClip clip = {0, 0, 24, 24}) {
    PathBatch batch;
    batch.BeginShape(color);
    batch.AddOutline(outline);
    // The rasterizer is a temporary, so nothing it keeps can carry over from one call to the next.
    PathRasterizer().Fill(batch, canvas.target(), clip);
}

const Color8 kWhite{255, 255, 255, 255};

}  // namespace

TEST(PathRasterizer, PixelAlignedBoxesFillExactlyAndHalfPixelEdgesHalfCover) {
    Canvas canvas;
    FillOne(canvas, Box(2, 3, 8, 9), kWhite);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 2 && x < 8 && y >= 3 && y < 9;
            EXPECT_EQ(canvas.At(x, y), inside ? 0xFFFFFFFFu : 0xFF000000u) << x << "," << y;
        }
    Canvas half;
    FillOne(half, Box(10.5f, 10.5f, 14.5f, 14.5f), kWhite);
    EXPECT_EQ(half.Grey(12, 12), 255);
    EXPECT_EQ(half.Grey(10, 12), 128);  // an edge through the middle of a pixel
    EXPECT_EQ(half.Grey(14, 12), 128);
    EXPECT_EQ(half.Grey(10, 10), 64);  // a corner: a quarter
    EXPECT_EQ(half.Grey(15, 12), 0);
    // The 4 by 4 box is 9 full pixels, 12 halves and 4 quarters, 9 + 6 + 1 = 16. Rounding 127.5 up
    // to 128 and 63.75 up to 64 adds about 0.03, which the tolerance admits.
    EXPECT_NEAR(half.Covered(), 16.0, 0.05);
}

TEST(PathRasterizer, CoverageAddsUpToTheShapesAreaAtAnyPositionAndTurn) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        double area;
    };
    const float r = 6.3f;
    const int n = 64;
    // The area of the regular 64-sided polygon actually drawn, about 124.5, not that of the ideal
    // circle, about 124.7.
    const double polygonArea = 0.5 * n * r * r * std::sin(2 * kPi / n);
    const Vector2 diamond[] = {{12, 3.3f}, {19.7f, 11}, {12, 18.7f}, {4.3f, 11}};
    // The diamond has half diagonals of 7.7, hence 2 * 7.7 * 7.7. The sliver has an upright base
    // of 0.3 at x = 2.2 and a length of 19.6, so it covers under three pixels in total.
    const Case cases[] = {
        {"circle off the grid", Circle({11.37f, 12.81f}, r, n), polygonArea},
        {"the same wound the other way", Circle({11.37f, 12.81f}, r, n, true), polygonArea},
        {"diamond", {diamond, diamond + 4}, 2 * 7.7 * 7.7},
        {"thin sliver", {{2.2f, 2.1f}, {21.8f, 3.0f}, {2.2f, 2.4f}}, 0.5 * 19.6 * 0.3},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        FillOne(canvas, c.outline, kWhite);
        // The fixed 0.05 leaves room for rounding in small shapes: the sliver, with area 2.94, may
        // be off by about 0.11.
        EXPECT_NEAR(canvas.Covered(), c.area, 0.02 * c.area + 0.05) << c.name;
    }
    Canvas circle;
    FillOne(circle, Circle({11.37f, 12.81f}, r, n), kWhite);
    EXPECT_EQ(circle.Grey(11, 12), 255) << "inside is solid";
    EXPECT_EQ(circle.Grey(1, 1), 0) << "outside untouched";
}

TEST(PathRasterizer, TranslucentShapesBlendEachPixelOnceAndOutlinesOfOneShapeDoNotStack) {
    const Color8 half{255, 255, 255, 128};
    Canvas canvas;
    PathBatch batch;
    batch.BeginShape(half);
    batch.AddOutline(Box(2, 2, 12, 12));
    batch.AddOutline(Box(6, 6, 16, 16));  // overlaps the first: the shape is their union
    PathRasterizer().Fill(batch, canvas.target(), {0, 0, 24, 24});
    EXPECT_EQ(canvas.At(4, 4), 0xFF808080u);
    EXPECT_EQ(canvas.At(8, 8), 0xFF808080u) << "the overlap is not blended twice";
    EXPECT_EQ(canvas.At(14, 14), 0xFF808080u);
    // This pixel is within the bounds of the two boxes taken together but in neither box, so
    // filling the bounds would show up here.
    EXPECT_EQ(canvas.At(14, 3), 0xFF000000u);
}

TEST(PathRasterizer, AReversedInnerOutlineCutsAHole) {
    Canvas canvas;
    PathBatch batch;
    batch.BeginShape(kWhite);
    batch.AddOutline(Circle({12, 12}, 9, 48));
    // Circle winds both outlines the same way; the true argument is what reverses this one and
    // makes it subtract.
    batch.AddOutline(Circle({12, 12}, 5, 48), true);
    PathRasterizer().Fill(batch, canvas.target(), {0, 0, 24, 24});
    EXPECT_EQ(canvas.Grey(12, 12), 0) << "the hole";
    EXPECT_EQ(canvas.Grey(12, 4), 255) << "the band";
    EXPECT_NEAR(canvas.Covered(), kPi * (81 - 25), 0.03 * kPi * 56);
}

TEST(PathRasterizer, ClipsShapesThatReachOutsideTheTargetOrTheClip) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        PixelClip clip;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"crosses every border", Circle({12, 12}, 30, 40), {0, 0, 24, 24}},
        {"far off points", {{-1e30f, -1e30f}, {1e30f, 8}, {8, 1e30f}}, {3, 4, 9, 11}},
        {"left and right of a clip", {{-40, 2}, {60, 10}, {-40, 20}}, {5, 0, 15, 24}},
        {"not a number", {{2, 2}, {nan, 4}, {9, 9}}, {0, 0, 24, 24}},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        FillOne(canvas, c.outline, kWhite, c.clip);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const bool inClip = x >= c.clip.x0 && x < c.clip.x1 && y >= c.clip.y0 && y < c.clip.y1;
                // The clip's x1 and y1 are exclusive, so a clip from 5 to 15 allows pixels 5 to
                // 14.
                if (!inClip) {
                    EXPECT_EQ(canvas.At(x, y), 0xFF000000u) << c.name << " " << x << "," << y;
                }
            }
    }
    // Inside the clip an edge that starts far to the left still counts: the clipped band is solid.
    Canvas band;
    FillOne(band, Box(-50, 4, 70, 8), kWhite, {5, 0, 15, 24});
    for (int x = 5; x < 15; ++x) EXPECT_EQ(band.Grey(x, 5), 255) << x;
    Canvas wedge;
    FillOne(wedge, {{-40, 2}, {60, 10}, {-40, 20}}, kWhite, {5, 0, 15, 24});
    // At x = 6.5 the wedge spans from about y = 5.7 to y = 15.4, so row 11 is solid and row 2 is
    // empty, although all three corners lie outside the clip.
    EXPECT_EQ(wedge.Grey(6, 11), 255);
    EXPECT_EQ(wedge.Grey(6, 2), 0);
}

namespace {

// A ring (two outlines) and a translucent circle, placed at the given offset.
PathBatch RingAndDot(Vector2 at, std::uint8_t alpha) {
    PathBatch batch;
    batch.BeginShape({250, 120, 40, 255});
    batch.AddOutline(Circle(at + Vector2{12, 12}, 9, 40));
    batch.AddOutline(Circle(at + Vector2{12, 12}, 5, 40), true);
    // A second BeginShape makes the dot a shape of its own, so it blends over the ring where they
    // overlap instead of joining it.
    batch.BeginShape({40, 200, 255, alpha});
    batch.AddOutline(Circle(at + Vector2{10.3f, 13.6f}, 4.2f, 24));
    return batch;
}

}  // namespace

// Drawn again the shapes come from the kept runs: the pixels must be those a fresh rasteriser
// paints, also where the same shapes sit elsewhere on the grid, under a clip or in another alpha.
TEST(PathRasterizer, ShapesDrawnAgainPaintTheSamePixelsAsAFreshRasteriser) {
    struct Case {
        Vector2 at;
        std::uint8_t alpha;
        PixelClip clip;
    };
    // The placements vary one thing at a time where reuse could go wrong: a quarter pixel shift
    // changes the edge coverage, a whole pixel shift keeps it, and alpha 90 repeats the same
    // position in another strength.
    const Case cases[] = {{{0, 0}, 128, {0, 0, 24, 24}}, {{0.25f, 0}, 128, {0, 0, 24, 24}},
                          {{1, 2}, 128, {0, 0, 24, 24}}, {{1, 2}, 90, {0, 0, 24, 24}},
                          {{0, 0}, 128, {3, 5, 18, 20}}, {{-0.4f, 0.7f}, 200, {0, 0, 16, 24}}};
    PathRasterizer kept;
    // One rasterizer lives through all passes, so each batch comes round three times and later
    // passes can draw from runs kept earlier.
    for (int pass = 0; pass < 3; ++pass) {
        for (const Case& c : cases) {
            const PathBatch batch = RingAndDot(c.at, c.alpha);
            Canvas fresh, reused;
            PathRasterizer().Fill(batch, fresh.target(), c.clip);
            kept.Fill(batch, reused.target(), c.clip);
            ASSERT_EQ(fresh.pixels, reused.pixels) << "pass " << pass << " at " << c.at.x << "," << c.at.y;
        }
    }
    // Without this the comparisons would also hold for a rasterizer that keeps nothing.
    EXPECT_GT(kept.cache().size(), 0u);
}

TEST(PathRasterizer, KeptRunsStayWithinTheirBudget) {
    PathRasterizer rasterizer;
    Canvas canvas;
    // Each i gives another fractional offset, for example i = 98 gives 1/97 across and 1/50 down,
    // so thousands of different coverages compete for the budget. Each batch is filled twice in a
    // row, so it is also seen again. The canvas is never reset, as only the cache is examined.
    for (int i = 0; i < 4000; ++i) {
        const PathBatch batch =
            RingAndDot({static_cast<float>(i % 97) / 97.f, static_cast<float>(i / 97) / 50.f}, 128);
        rasterizer.Fill(batch, canvas.target(), {0, 0, 24, 24});
        rasterizer.Fill(batch, canvas.target(), {0, 0, 24, 24});
    }
    EXPECT_LE(rasterizer.cache().bytes(), CoverageCache::kBudgetBytes);
    EXPECT_GT(rasterizer.cache().size(), 0u);
}
