#include "engine/render/MeshRasterizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Positions are snapped to 1/256 of a pixel and the edge functions are exact 64-bit integers, so
// two triangles sharing an edge agree on every pixel centre along it: no seams, no double blends.
constexpr int kSubBits = 8;
constexpr float kSub = static_cast<float>(1 << kSubBits);
constexpr float kMaxCoord = 1 << 20;  // pixels; farther points are pulled in so products stay in 64 bits

struct FixedPoint {
    std::int64_t x = 0, y = 0;
};

[[nodiscard]] std::int64_t ToFixed(float v) {
    const double scaled = static_cast<double>(std::clamp(v, -kMaxCoord, kMaxCoord)) * kSub;
    return static_cast<std::int64_t>(scaled + (scaled >= 0 ? 0.5 : -0.5));
}

[[nodiscard]] FixedPoint ToFixed(Vector2 p) { return {ToFixed(p.x), ToFixed(p.y)}; }

// One edge p→q as w(x, y) = e at the first pixel centre of the box, stepping dx per pixel right and
// dy per row down. w > 0 left of p→q in a y-down frame with counter-clockwise winding. The bias
// folds the top-left rule in: a centre exactly on the edge belongs to the triangle only when the
// edge is a top or a left edge, so "inside" is just w >= 0.
struct EdgeFunction {
    std::int64_t row = 0, dx = 0, dy = 0;
    double invDx = 0;

    EdgeFunction(FixedPoint p, FixedPoint q, std::int64_t sx, std::int64_t sy) {
        const std::int64_t ex = q.x - p.x, ey = q.y - p.y;
        const bool topLeft = (ey == 0 && ex > 0) || ey < 0;
        row = ex * (sy - p.y) - ey * (sx - p.x) - (topLeft ? 0 : 1);
        dx = -ey << kSubBits;
        dy = ex << kSubBits;
        invDx = dx != 0 ? 1.0 / static_cast<double>(dx) : 0;
    }

    // Narrows [lo, hi] (pixel offsets in a row of `width`) to where this edge holds; exact. The
    // floating estimate only picks where to start looking; the integer tests decide.
    void Narrow(std::int64_t& lo, std::int64_t& hi, std::int64_t width) const {
        if (dx == 0) {
            if (row < 0) hi = -1;
            return;
        }
        const double q = std::clamp(-static_cast<double>(row) * invDx, -1.0, static_cast<double>(width + 1));
        auto k = static_cast<std::int64_t>(q);
        if (dx > 0) {  // holds from some k on
            while (k < width && row + dx * k < 0) ++k;
            while (k > 0 && row + dx * (k - 1) >= 0) --k;
            lo = std::max(lo, k);
        } else {  // holds up to some k
            while (k >= 0 && row + dx * k < 0) --k;
            while (k < width && row + dx * (k + 1) >= 0) ++k;
            hi = std::min(hi, k);
        }
    }
};

[[nodiscard]] std::uint32_t Pack(int r, int g, int b, int a) {
    return (static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(r) << 16) |
           (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
}

// "Source over" with straight alpha, as SDL's blend mode: rgb = src·a + dst·(1 − a),
// alpha = a + dst·(1 − a). Channels in 0..255, a in 1..254.
[[nodiscard]] std::uint32_t Blend(std::uint32_t dst, int r, int g, int b, int a) {
    const int inv = 255 - a;
    const int dr = static_cast<int>((dst >> 16) & 0xFF), dg = static_cast<int>((dst >> 8) & 0xFF),
              db = static_cast<int>(dst & 0xFF), da = static_cast<int>(dst >> 24);
    auto mix = [&](int s, int d) { return (s * a + d * inv + 127) / 255; };
    return Pack(mix(r, dr), mix(g, dg), mix(b, db), a + (da * inv + 127) / 255);
}

// One colour over a run of pixels: a plain fill when opaque.
void FillRun(std::uint32_t* first, std::uint32_t* last, Color8 c) {
    if (c.a == 0) return;
    if (c.a == 255) {
        std::fill(first, last, Pack(c.r, c.g, c.b, 255));
        return;
    }
    const int a = c.a, inv = 255 - a;
    const int sr = c.r * a + 127, sg = c.g * a + 127, sb = c.b * a + 127, sa = a * 255 + 127;
    for (std::uint32_t* p = first; p != last; ++p) {
        const std::uint32_t d = *p;
        *p = Pack((sr + static_cast<int>((d >> 16) & 0xFF) * inv) / 255,
                  (sg + static_cast<int>((d >> 8) & 0xFF) * inv) / 255,
                  (sb + static_cast<int>(d & 0xFF) * inv) / 255, (sa + static_cast<int>(d >> 24) * inv) / 255);
    }
}

// Colours interpolated along a run: 16.16 fixed point per channel, stepped per pixel. Most shaded
// triangles are soft edges that fade one colour out, so only their alpha moves.
void ShadeRun(std::uint32_t* first, std::uint32_t* last, const std::int64_t start[4], const std::int64_t step[4],
              bool alphaOnly) {
    auto channel = [](std::int64_t x) { return static_cast<int>(std::clamp<std::int64_t>((x + 32768) >> 16, 0, 255)); };
    if (alphaOnly) {
        const Color8 c{static_cast<std::uint8_t>(channel(start[0])), static_cast<std::uint8_t>(channel(start[1])),
                       static_cast<std::uint8_t>(channel(start[2])), 0};
        std::int64_t alpha = start[3];
        for (std::uint32_t* p = first; p != last; ++p, alpha += step[3]) {
            const int a = channel(alpha);
            if (a == 0) continue;
            *p = a == 255 ? Pack(c.r, c.g, c.b, 255) : Blend(*p, c.r, c.g, c.b, a);
        }
        return;
    }
    std::int64_t v[4] = {start[0], start[1], start[2], start[3]};
    for (std::uint32_t* p = first; p != last; ++p) {
        const int r = channel(v[0]), g = channel(v[1]), b = channel(v[2]), a = channel(v[3]);
        for (int k = 0; k < 4; ++k) v[k] += step[k];
        if (a == 0) continue;
        *p = a == 255 ? Pack(r, g, b, 255) : Blend(*p, r, g, b, a);
    }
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
    for (const MeshVertex* v : {&va, &vb, &vc})
        if (!std::isfinite(v->position.x) || !std::isfinite(v->position.y)) return;
    const MeshVertex* a = &va;
    const MeshVertex* b = &vb;
    const MeshVertex* c = &vc;
    FixedPoint pa = ToFixed(a->position), pb = ToFixed(b->position), pc = ToFixed(c->position);
    std::int64_t area = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
    if (area == 0) return;
    if (area < 0) {
        std::swap(b, c);
        std::swap(pb, pc);
        area = -area;
    }
    // Only pixels whose centres lie within the triangle's extent: first centre at or after the
    // minimum, last at or before the maximum.
    constexpr std::int64_t half = 1 << (kSubBits - 1);
    auto firstCentre = [](std::int64_t v) { return static_cast<int>((v - half + (1 << kSubBits) - 1) >> kSubBits); };
    auto lastCentre = [](std::int64_t v) { return static_cast<int>((v - half) >> kSubBits); };
    const int x0 = std::max(clip.x0, firstCentre(std::min({pa.x, pb.x, pc.x})));
    const int x1 = std::min(clip.x1, lastCentre(std::max({pa.x, pb.x, pc.x})) + 1);
    const int y0 = std::max(clip.y0, firstCentre(std::min({pa.y, pb.y, pc.y})));
    const int y1 = std::min(clip.y1, lastCentre(std::max({pa.y, pb.y, pc.y})) + 1);
    if (x0 >= x1 || y0 >= y1) return;

    // The edge opposite each vertex: its weight at a pixel, up to the triangle's area.
    const std::int64_t sx = (static_cast<std::int64_t>(x0) << kSubBits) + (1 << (kSubBits - 1));
    const std::int64_t sy = (static_cast<std::int64_t>(y0) << kSubBits) + (1 << (kSubBits - 1));
    EdgeFunction edges[3] = {EdgeFunction(pb, pc, sx, sy), EdgeFunction(pc, pa, sx, sy), EdgeFunction(pa, pb, sx, sy)};

    const bool flat = a->color == b->color && b->color == c->color;
    if (flat && a->color.a == 0) return;
    const bool alphaOnly = a->color.WithAlpha(0) == b->color.WithAlpha(0) && b->color.WithAlpha(0) == c->color.WithAlpha(0);
    // Colour planes in 16.16: the value at the row's first box pixel, its change per pixel and per row.
    std::int64_t plane[4] = {}, planeDx[4] = {}, planeDy[4] = {};
    if (!flat) {
        const double inv = 65536.0 / static_cast<double>(area);
        const Color8 cols[3] = {a->color, b->color, c->color};
        for (int k = 0; k < 4; ++k) {
            double value = 0, perX = 0, perY = 0;
            for (int v = 0; v < 3; ++v) {
                const Color8 col = cols[v];
                const double weight = (k == 0 ? col.r : k == 1 ? col.g : k == 2 ? col.b : col.a) * inv;
                // NOTE: the top-left bias (one unit in 2^16 of a square pixel) is left in; it moves no colour.
                value += weight * static_cast<double>(edges[v].row);
                perX += weight * static_cast<double>(edges[v].dx);
                perY += weight * static_cast<double>(edges[v].dy);
            }
            // A sliver's planes can be steep beyond any colour; bounded, the sums below never overflow.
            plane[k] = static_cast<std::int64_t>(std::clamp(value, -0x1p50, 0x1p50));
            planeDx[k] = static_cast<std::int64_t>(std::clamp(perX, -0x1p40, 0x1p40));
            planeDy[k] = static_cast<std::int64_t>(std::clamp(perY, -0x1p40, 0x1p40));
        }
    }

    const std::int64_t width = x1 - x0;
    for (int y = y0; y < y1; ++y) {
        std::int64_t lo = 0, hi = width - 1;
        for (const EdgeFunction& e : edges) e.Narrow(lo, hi, width);
        if (lo <= hi) {
            std::uint32_t* row = target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.pitch + x0;
            if (flat) {
                FillRun(row + lo, row + hi + 1, a->color);
            } else {
                std::int64_t start[4];
                for (int k = 0; k < 4; ++k) start[k] = plane[k] + planeDx[k] * lo;
                ShadeRun(row + lo, row + hi + 1, start, planeDx, alphaOnly);
            }
        }
        for (EdgeFunction& e : edges) e.row += e.dy;
        if (!flat)
            for (int k = 0; k < 4; ++k) plane[k] += planeDy[k];
    }
}

}  // namespace engine
