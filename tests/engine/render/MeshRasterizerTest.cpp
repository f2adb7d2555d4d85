/*
 * Fills coloured triangle meshes into a 16 by 16 opaque black canvas and compares the resulting
 * pixels, exactly or within a small tolerance. Each test builds a Mesh, passes it with a clip to a
 * MeshRasterizer made on the canvas's target, and reads the result back. The target points into
 * the canvas's own vector, so the canvas has to outlive the rasterizer drawing into it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/MeshRasterizer.h"

using namespace engine;

namespace {

struct Canvas {
    int w = 16, h = 16;
    // The 256 must stay equal to w * h, since At indexes rows of w pixels without a bounds check.
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(256, 0xFF000000u);  // opaque black
    PixelTarget target() { return {pixels.data(), w, h, w}; }
    [[nodiscard]] std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * w + x)]; }
};

Mesh Quad(float x0, float y0, float x1, float y1, Color8 c) {
    Mesh mesh;
    const int a = mesh.AddVertex({x0, y0}, c), b = mesh.AddVertex({x1, y0}, c), d = mesh.AddVertex({x1, y1}, c),
              e = mesh.AddVertex({x0, y1}, c);
    mesh.AddQuad(a, b, d, e);
    return mesh;
}

}  // namespace

TEST(MeshRasterizer, TranslucentQuadBlendsEveryPixelOnceAlongTheSharedDiagonal) {
    Canvas canvas;
    MeshRasterizer(canvas.target()).Fill(Quad(2, 2, 10, 10, {255, 255, 255, 128}), {0, 0, 16, 16});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Pixels count as inside by their centres: with edges at 2 and 10, pixel 9 (centre
            // 9.5) is filled and pixel 10 (centre 10.5) is not. One blend of alpha 128 over black
            // gives 0x80; a second blend on the diagonal would give about 192.
            const bool inside = x >= 2 && x < 10 && y >= 2 && y < 10;
            EXPECT_EQ(canvas.At(x, y), inside ? 0xFF808080u : 0xFF000000u) << x << "," << y;
        }
}

TEST(MeshRasterizer, ClipsAndInterpolatesColoursAcrossATriangle) {
    Canvas canvas;
    Mesh mesh;
    // Wound clockwise on purpose: either winding fills.
    const int a = mesh.AddVertex({0, 0}, {255, 0, 0, 255}), b = mesh.AddVertex({0, 16}, {255, 0, 0, 255}),
              c = mesh.AddVertex({16, 0}, {0, 0, 255, 255});
    mesh.AddTriangle(a, b, c);
    mesh.AddTriangle(a, a, c);   // degenerate: ignored
    mesh.AddTriangle(a, b, 99);  // bad index: ignored
    MeshRasterizer(canvas.target()).Fill(mesh, {0, 0, 8, 16});
    // The centre (0.5, 0.5) lies 0.5 / 16 of the way to the blue corner, so blue is 255 * 0.03125,
    // about 8 (0x08), and red is the remaining 247 (0xF7).
    EXPECT_EQ(canvas.At(0, 0) & 0xFFFFFF, 0xF7'00'08u);  // near the red corner: red with a trace of blue
    const std::uint32_t mid = canvas.At(7, 2);
    // At centre x = 7.5 the blue share is 7.5 / 16, which gives about 120 blue and 135 red; y does
    // not matter because both left corners are red.
    EXPECT_NEAR(static_cast<int>((mid >> 16) & 0xFF), 135, 4);
    EXPECT_NEAR(static_cast<int>(mid & 0xFF), 120, 4);
    // This pixel lies inside the triangle (9.5 + 1.5 is below 16), so only the clip ending at x =
    // 8 keeps it black.
    EXPECT_EQ(canvas.At(9, 1), 0xFF000000u);  // right of the clip
    EXPECT_EQ(canvas.At(6, 12), 0xFF000000u);  // outside the triangle
}

TEST(MeshRasterizer, FansAndStripsAtOddPositionsBlendEachPixelAtMostOnce) {
    // A translucent white over black shows 0x80 where blended once and more where blended twice.
    struct Case {
        const char* name;
        Vector2 center;
        float radius;
        int segments;
    };
    // The large fan reaches past all four borders of the canvas, so it also tests triangles whose
    // corners lie outside the target.
    const Case cases[] = {{"small", {7.3f, 8.1f}, 3.7f, 12}, {"large", {8.0f, 8.0f}, 20.f, 48},
                          {"off grid", {5.55f, 9.45f}, 6.25f, 31}};
    for (const Case& c : cases) {
        Canvas canvas;
        Mesh mesh;
        const Color8 half{255, 255, 255, 128};
        const int middle = mesh.AddVertex(c.center, half);
        for (int i = 0; i < c.segments; ++i) {
            const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(c.segments);
            mesh.AddVertex(c.center + Vector2{std::cos(angle), std::sin(angle)} * c.radius, half);
        }
        // The modulo joins the last rim vertex back to the first; without it the fan would index
        // one vertex past the rim.
        for (int i = 0; i < c.segments; ++i) mesh.AddTriangle(middle, middle + 1 + i, middle + 1 + (i + 1) % c.segments);
        MeshRasterizer(canvas.target()).Fill(mesh, {0, 0, 16, 16});
        int covered = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const std::uint32_t p = canvas.At(x, y);
                EXPECT_TRUE(p == 0xFF000000u || p == 0xFF808080u) << c.name << " " << x << "," << y << " " << std::hex << p;
                covered += p == 0xFF808080u;
                // Well inside the shape every pixel is covered: no holes along the spokes.
                const float dx = static_cast<float>(x) + 0.5f - c.center.x, dy = static_cast<float>(y) + 0.5f - c.center.y;
                // The one pixel margin allows for the rim being made of chords, which cut inside
                // the true circle by at most about 0.13 pixels here: 3.7 * (1 - cos 15°) for the
                // small fan.
                if (std::sqrt(dx * dx + dy * dy) < c.radius - 1) {
                    EXPECT_EQ(p, 0xFF808080u) << c.name << " " << x << "," << y;
                }
            }
        EXPECT_GT(covered, 0) << c.name;
    }
}

TEST(MeshRasterizer, OpaqueFillsReplaceAndFadingEdgesBlendTowardsTheBackground) {
    Canvas canvas;
    MeshRasterizer(canvas.target()).Fill(Quad(1, 1, 5, 5, {10, 200, 30, 255}), {0, 0, 16, 16});
    // Pixels are packed as alpha, red, green, blue from the top byte down: 10, 200, 30 become 0A,
    // C8, 1E.
    EXPECT_EQ(canvas.At(1, 1), 0xFF0AC81Eu);
    EXPECT_EQ(canvas.At(4, 4), 0xFF0AC81Eu);
    EXPECT_EQ(canvas.At(5, 5), 0xFF000000u);
    // A band fading from opaque white at x = 6 to clear at x = 14.
    Mesh fade;
    const int a = fade.AddVertex({6, 0}, {255, 255, 255, 255}), b = fade.AddVertex({14, 0}, {255, 255, 255, 0}),
              c = fade.AddVertex({14, 16}, {255, 255, 255, 0}), d = fade.AddVertex({6, 16}, {255, 255, 255, 255});
    fade.AddQuad(a, b, c, d);
    MeshRasterizer(canvas.target()).Fill(fade, {0, 0, 16, 16});
    // Starts above the largest byte value so that the first comparison holds whatever the first
    // grey is.
    int last = 256;
    for (int x = 6; x < 14; ++x) {
        const int grey = static_cast<int>(canvas.At(x, 8) & 0xFF);
        EXPECT_LT(grey, last) << x;
        // In the middle of the band rows 3 and 12 fall in different triangles of the quad, so a
        // mismatch would mean the two halves interpolate differently.
        EXPECT_EQ(canvas.At(x, 3), canvas.At(x, 12)) << "the same across the band's diagonal at " << x;
        last = grey;
    }
    // The centre of pixel 6 is half a pixel into an 8 pixel fade, so 1/16 of the alpha is gone:
    // 255 - 15 = 240 over black.
    EXPECT_NEAR(static_cast<int>(canvas.At(6, 8) & 0xFF), 255 - 255 / 16, 2);
}

TEST(MeshRasterizer, PointsFarOffOrNotNumbersNeitherCrashNorSpill) {
    Canvas canvas;
    Mesh mesh;
    const Color8 white{255, 255, 255, 255};
    const float nan = std::nanf("");
    const int a = mesh.AddVertex({-1e30f, -1e30f}, white), b = mesh.AddVertex({1e30f, 8}, white),
              c = mesh.AddVertex({8, 1e30f}, white), d = mesh.AddVertex({nan, 4}, white);
    mesh.AddTriangle(a, b, c);
    mesh.AddTriangle(a, b, d);
    // Only pixels outside the clip are checked below; what these triangles paint inside it is left
    // open.
    MeshRasterizer(canvas.target()).Fill(mesh, {2, 2, 6, 6});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool inClip = x >= 2 && x < 6 && y >= 2 && y < 6;
            if (!inClip) {
                EXPECT_EQ(canvas.At(x, y), 0xFF000000u) << x << "," << y;
            }
        }
}
