#pragma once
#include <algorithm>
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

[[nodiscard]] inline std::uint32_t PackPixel(int r, int g, int b, int a) {
    return (static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(r) << 16) |
           (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
}

// One colour "source over" a run of pixels with straight alpha, as SDL's blend mode:
// rgb = src·a + dst·(1 − a), alpha = a + dst·(1 − a), each rounded to the nearest step. Two
// channels share one 32-bit product, so the loop stays in plain integer lanes.
inline std::uint32_t BlendPixel(std::uint32_t d, std::uint32_t inv, std::uint32_t srcRb,
                                std::uint32_t srcAg) {
    std::uint32_t rb = (d & 0x00FF00FFu) * inv + srcRb;
    std::uint32_t ag = ((d >> 8) & 0x00FF00FFu) * inv + srcAg;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;  // ÷255, rounded, per lane
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

inline void FillRun(std::uint32_t* first, std::uint32_t* last, Color8 c) {
    if (c.a == 0 || first >= last) return;
    if (c.a == 255) {
        const std::uint32_t solid = PackPixel(c.r, c.g, c.b, 255);
        for (std::uint32_t* p = first; p != last; ++p) *p = solid;
        return;
    }
    const std::uint32_t a = c.a, inv = 255 - a;
    const std::uint32_t srcRb = ((static_cast<std::uint32_t>(c.r) << 16) | c.b) * a + 0x00800080u;
    const std::uint32_t srcAg = ((255u << 16) | c.g) * a + 0x00800080u;
    // The pixels at a shape's edge come one or two at a time: no loop set-up for them.
    if (last - first <= 2) {
        *first = BlendPixel(*first, inv, srcRb, srcAg);
        if (last - first == 2) first[1] = BlendPixel(first[1], inv, srcRb, srcAg);
        return;
    }
    for (std::uint32_t* p = first; p != last; ++p) *p = BlendPixel(*p, inv, srcRb, srcAg);
}

}  // namespace engine
