#include "engine/render/MeshRasterizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Edge function: twice the signed area of (a, b, p); positive when p lies left of a→b in a
// y-down frame with counter-clockwise winding.
[[nodiscard]] float Edge(Vector2 a, Vector2 b, float px, float py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Top-left rule: a pixel centre exactly on an edge belongs to the triangle only when the edge
// is a top or a left edge, so two triangles sharing an edge never both cover it.
[[nodiscard]] bool IsTopLeft(Vector2 a, Vector2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    return (dy == 0 && dx > 0) || dy < 0;
}

// "Source over" with straight alpha, as SDL's blend mode: rgb = src·a + dst·(1 − a),
// alpha = a + dst·(1 − a). Channels in 0..255, a in 0..255.
[[nodiscard]] std::uint32_t Blend(std::uint32_t dst, int r, int g, int b, int a) {
    if (a >= 255) return 0xFF000000u | (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
                         static_cast<std::uint32_t>(b);
    const int inv = 255 - a;
    const int dr = static_cast<int>((dst >> 16) & 0xFF), dg = static_cast<int>((dst >> 8) & 0xFF),
              db = static_cast<int>(dst & 0xFF), da = static_cast<int>(dst >> 24);
    auto mix = [&](int s, int d) { return (s * a + d * inv + 127) / 255; };
    const int outA = a + (da * inv + 127) / 255;
    return (static_cast<std::uint32_t>(outA) << 24) | (static_cast<std::uint32_t>(mix(r, dr)) << 16) |
           (static_cast<std::uint32_t>(mix(g, dg)) << 8) | static_cast<std::uint32_t>(mix(b, db));
}

}  // namespace

void MeshRasterizer::Fill(const Mesh& mesh, PixelClip clip) {
    clip.x0 = std::max(clip.x0, 0);
    clip.y0 = std::max(clip.y0, 0);
    clip.x1 = std::min(clip.x1, target_.width);
    clip.y1 = std::min(clip.y1, target_.height);
    if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return;
    const auto count = static_cast<int>(mesh.vertices.size());
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const int ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
        if (ia < 0 || ib < 0 || ic < 0 || ia >= count || ib >= count || ic >= count) continue;
        FillTriangle(mesh.vertices[static_cast<std::size_t>(ia)], mesh.vertices[static_cast<std::size_t>(ib)],
                     mesh.vertices[static_cast<std::size_t>(ic)], clip);
    }
}

void MeshRasterizer::FillTriangle(const MeshVertex& va, const MeshVertex& vb, const MeshVertex& vc, PixelClip clip) {
    const MeshVertex* a = &va;
    const MeshVertex* b = &vb;
    const MeshVertex* c = &vc;
    float area = Edge(a->position, b->position, c->position.x, c->position.y);
    if (!(std::abs(area) > 1e-6f)) return;  // degenerate (or NaN)
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    const Vector2 pa = a->position, pb = b->position, pc = c->position;
    const int x0 = std::max(clip.x0, static_cast<int>(std::floor(std::min({pa.x, pb.x, pc.x}))));
    const int x1 = std::min(clip.x1, static_cast<int>(std::ceil(std::max({pa.x, pb.x, pc.x}))) + 1);
    const int y0 = std::max(clip.y0, static_cast<int>(std::floor(std::min({pa.y, pb.y, pc.y}))));
    const int y1 = std::min(clip.y1, static_cast<int>(std::ceil(std::max({pa.y, pb.y, pc.y}))) + 1);
    if (x0 >= x1 || y0 >= y1) return;

    // Weights of a, b, c at a pixel: the edges opposite each vertex. Stepping one pixel right
    // adds a constant to each, so a row costs three additions per pixel.
    const bool topLeftBC = IsTopLeft(pb, pc), topLeftCA = IsTopLeft(pc, pa), topLeftAB = IsTopLeft(pa, pb);
    const float stepA = -(pc.y - pb.y), stepB = -(pa.y - pc.y), stepC = -(pb.y - pa.y);
    const bool flat = a->color == b->color && b->color == c->color;
    const float inv = 1.f / area;
    auto channel = [](const MeshVertex& v, int k) {
        return static_cast<float>(k == 0 ? v.color.r : k == 1 ? v.color.g : k == 2 ? v.color.b : v.color.a);
    };
    float ca[4], cb[4], cc[4];
    for (int k = 0; k < 4; ++k) {
        ca[k] = channel(*a, k);
        cb[k] = channel(*b, k);
        cc[k] = channel(*c, k);
    }
    for (int y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        const float px = static_cast<float>(x0) + 0.5f;
        const float wa0 = Edge(pb, pc, px, py), wb0 = Edge(pc, pa, px, py), wc0 = Edge(pa, pb, px, py);
        // The row's covered span, solved from the three edge lines, widened by a pixel on each side
        // so rounding never loses a pixel; the exact test below decides those border pixels.
        float lo = 0, hi = static_cast<float>(x1 - x0);
        bool empty = false;
        for (const auto& [w0, step] : {std::pair{wa0, stepA}, std::pair{wb0, stepB}, std::pair{wc0, stepC}}) {
            if (step > 0) lo = std::max(lo, -w0 / step);
            else if (step < 0) hi = std::min(hi, -w0 / step);
            else if (w0 < 0) empty = true;
        }
        if (empty || lo > hi + 1) continue;
        const int first = x0 + std::max(0, static_cast<int>(std::floor(lo)) - 1);
        const int last = std::min(x1, x0 + static_cast<int>(std::ceil(hi)) + 2);
        const float skip = static_cast<float>(first - x0);
        float wa = wa0 + stepA * skip, wb = wb0 + stepB * skip, wc = wc0 + stepC * skip;
        std::uint32_t* row = target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.pitch;
        for (int x = first; x < last; ++x, wa += stepA, wb += stepB, wc += stepC) {
            const bool inside = (wa > 0 || (wa == 0 && topLeftBC)) && (wb > 0 || (wb == 0 && topLeftCA)) &&
                                (wc > 0 || (wc == 0 && topLeftAB));
            if (!inside) continue;
            if (flat) {
                if (a->color.a == 0) continue;
                row[x] = Blend(row[x], a->color.r, a->color.g, a->color.b, a->color.a);
                continue;
            }
            const float la = wa * inv, lb = wb * inv, lc = 1.f - la - lb;
            int out[4];
            for (int k = 0; k < 4; ++k)
                out[k] = std::clamp(static_cast<int>(ca[k] * la + cb[k] * lb + cc[k] * lc + 0.5f), 0, 255);
            if (out[3] == 0) continue;
            row[x] = Blend(row[x], out[0], out[1], out[2], out[3]);
        }
    }
}

}  // namespace engine
