#pragma once
#include <cstdint>

#include "engine/render/Mesh.h"

namespace engine {

// 32-bit pixels with alpha in the top byte, then red, green, blue (ARGB8888).
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;  // pixels per row
};

struct PixelClip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
};

// Fills a mesh's triangles into memory, blending "source over" with colours interpolated across
// each triangle. Pixel centres decide coverage and shared edges are filled once (top-left rule),
// so a shape's soft edge never blends twice.
class MeshRasterizer {
public:
    explicit MeshRasterizer(PixelTarget target) : target_(target) {}

    void Fill(const Mesh& mesh, PixelClip clip);

private:
    void FillTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, PixelClip clip);

    PixelTarget target_;
};

}  // namespace engine
