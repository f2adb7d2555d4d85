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
// alpha = a + dst·(1 − a), each rounded as (x + 127) / 255. The source side is worked out once per
// colour, and two channels share each multiply (red with blue, alpha with green).
class SourceOver {
public:
    SourceOver(int r, int g, int b, int a)
        : opaque_(a >= 255),
          inv_(static_cast<std::uint32_t>(255 - a)),
          rb_(static_cast<std::uint32_t>(r * a) << 16 | static_cast<std::uint32_t>(b * a)),
          ag_(static_cast<std::uint32_t>(255 * a) << 16 | static_cast<std::uint32_t>(g * a)),
          solid_(0xFF000000u | static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 |
                 static_cast<std::uint32_t>(b)) {}

    [[nodiscard]] bool opaque() const { return opaque_; }
    [[nodiscard]] std::uint32_t solid() const { return solid_; }

    [[nodiscard]] std::uint32_t Over(std::uint32_t dst) const {
        if (opaque_) return solid_;
        const std::uint32_t rb = Divide255((dst & 0x00FF00FFu) * inv_ + rb_ + 0x007F007Fu);
        const std::uint32_t ag = Divide255(((dst >> 8) & 0x00FF00FFu) * inv_ + ag_ + 0x007F007Fu);
        return rb | ag << 8;
    }

private:
    // x / 255 in both 16-bit lanes; exact while a lane stays below 65535 (sums here stay under 65153).
    [[nodiscard]] static std::uint32_t Divide255(std::uint32_t x) {
        return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    }

    bool opaque_;
    std::uint32_t inv_, rb_, ag_, solid_;
};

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
    const SourceOver flatColour(a->color.r, a->color.g, a->color.b, a->color.a);
    if (flat && a->color.a == 0) return;
    for (int y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        const float px = static_cast<float>(x0) + 0.5f;
        const float wa0 = Edge(pb, pc, px, py), wb0 = Edge(pc, pa, px, py), wc0 = Edge(pa, pb, px, py);
        // The row's covered span, solved from the three edge lines, widened by a pixel on each side
        // so rounding never loses a pixel; the exact test below decides those border pixels.
        float lo = 0, hi = static_cast<float>(x1 - x0);
        bool empty = false, onFlatEdge = false;
        for (const auto& [w0, step] : {std::pair{wa0, stepA}, std::pair{wb0, stepB}, std::pair{wc0, stepC}}) {
            if (step > 0) lo = std::max(lo, -w0 / step);
            else if (step < 0) hi = std::min(hi, -w0 / step);
            else if (w0 < 0) empty = true;
            else if (w0 == 0) onFlatEdge = true;
        }
        if (empty || lo > hi + 1) continue;
        const int first = x0 + std::max(0, static_cast<int>(std::floor(lo)) - 1);
        const int last = std::min(x1, x0 + static_cast<int>(std::ceil(hi)) + 2);
        // More than a pixel inside every sloped edge, a pixel is inside whatever the rounding: only
        // the few pixels at the ends of the span need the exact test.
        int innerFirst = last, innerLast = last;
        if (!onFlatEdge) {
            innerFirst = std::clamp(x0 + static_cast<int>(std::ceil(lo)) + 1, first, last);
            innerLast = std::clamp(x0 + static_cast<int>(std::floor(hi)) - 1, innerFirst, last);
        }
        const float skip = static_cast<float>(first - x0);
        float wa = wa0 + stepA * skip, wb = wb0 + stepB * skip, wc = wc0 + stepC * skip;
        std::uint32_t* row = target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.pitch;
        auto shade = [&](int x) {
            if (flat) {
                row[x] = flatColour.Over(row[x]);
                return;
            }
            const float la = wa * inv, lb = wb * inv, lc = 1.f - la - lb;
            int out[4];
            for (int k = 0; k < 4; ++k)
                out[k] = std::clamp(static_cast<int>(ca[k] * la + cb[k] * lb + cc[k] * lc + 0.5f), 0, 255);
            if (out[3] != 0) row[x] = SourceOver(out[0], out[1], out[2], out[3]).Over(row[x]);
        };
        auto tested = [&](int from, int to) {
            for (int x = from; x < to; ++x) {
                const bool inside = (wa > 0 || (wa == 0 && topLeftBC)) && (wb > 0 || (wb == 0 && topLeftCA)) &&
                                    (wc > 0 || (wc == 0 && topLeftAB));
                if (inside) shade(x);
                wa += stepA, wb += stepB, wc += stepC;
            }
        };
        tested(first, innerFirst);
        if (flat && flatColour.opaque()) {
            std::fill(row + innerFirst, row + innerLast, flatColour.solid());
        } else if (flat) {
            for (int x = innerFirst; x < innerLast; ++x) row[x] = flatColour.Over(row[x]);
        } else {
            for (int x = innerFirst; x < innerLast; ++x, wa += stepA, wb += stepB, wc += stepC) shade(x);
        }
        if (flat) {
            const float done = static_cast<float>(innerLast - innerFirst);
            wa += stepA * done, wb += stepB * done, wc += stepC * done;
        }
        tested(innerLast, last);
    }
}

}  // namespace engine
