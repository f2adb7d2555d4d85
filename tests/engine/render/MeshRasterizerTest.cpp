#include <gtest/gtest.h>

#include <vector>

#include "engine/render/MeshRasterizer.h"

using namespace engine;

namespace {

struct Canvas {
    int w = 16, h = 16;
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
    EXPECT_EQ(canvas.At(0, 0) & 0xFFFFFF, 0xF7'00'08u);  // near the red corner: red with a trace of blue
    const std::uint32_t mid = canvas.At(7, 2);
    EXPECT_NEAR(static_cast<int>((mid >> 16) & 0xFF), 135, 4);
    EXPECT_NEAR(static_cast<int>(mid & 0xFF), 120, 4);
    EXPECT_EQ(canvas.At(9, 1), 0xFF000000u);  // right of the clip
    EXPECT_EQ(canvas.At(6, 12), 0xFF000000u);  // outside the triangle
}
