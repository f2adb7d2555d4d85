/*
 * Collects coloured triangles as a vertex array and an index array: AddVertex hands back the index
 * that AddTriangle and AddQuad take. Vertices carry Color8, the 8-bit form of a float Color.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Color8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color8&) const = default;
    [[nodiscard]] static Color8 From(Color c) {
        // Clamped, then rounded to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
        auto channel = [](float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.f + 0.5f); };
        return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    }
    [[nodiscard]] constexpr Color8 WithAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
};

struct MeshVertex {
    Vector2 position;  // screen pixels
    Color8 color;
};

// Indexed triangles in screen pixels, appended to by the tessellator and drawn in one call.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Vertices without indices draw nothing, so the indices decide.
    [[nodiscard]] bool empty() const { return indices.empty(); }
    int AddVertex(Vector2 position, Color8 color) {
        vertices.push_back({position, color});
        return static_cast<int>(vertices.size() - 1);
    }
    void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    // The corners must go in order around the outline, as the quad is split along the diagonal
    // from a to c.
    void AddQuad(int a, int b, int c, int d) {
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
};

}  // namespace engine
