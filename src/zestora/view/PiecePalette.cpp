/*
 * Holds the colour and shape of the plain pieces and draws them in layers. A colour number goes
 * through Wrap before it selects a colour or a silhouette, so both accept any int and agree on the
 * slot. DrawPiece calls DrawSilhouette for the rim and again for the body; that draws circles and
 * squares directly and the other shapes from a unit outline scaled by the radius. The outlines are
 * static and built on first use, which is why Outline can hand out spans to them.
 */
#include "zestora/view/PiecePalette.h"

#include <array>
#include <cmath>

namespace Zestora::Scripts::View {
namespace {

using engine::Color;
using engine::Vector2;

// Red, yellow, green, blue, purple, cyan: far apart in hue and in lightness pairs, and each
// pair of similar lightness has very different silhouettes.
constexpr std::array<Color, PiecePalette::kColors> kBody{Color::Rgb(0xff4f64), Color::Rgb(0xffd23f),
                                                         Color::Rgb(0x52e07c), Color::Rgb(0x3f8cff),
                                                         Color::Rgb(0xbb6cff), Color::Rgb(0x3fe6e0)};

// Corners go round evenly from startDegrees: four corners from 90 degrees lie at the top, left,
// bottom and right, which makes the diamond.
std::vector<Vector2> RegularPolygon(int corners, float startDegrees, float radius) {
    std::vector<Vector2> points;
    for (int i = 0; i < corners; ++i) {
        const float a =
            (startDegrees + 360.f * static_cast<float>(i) / static_cast<float>(corners)) * engine::kDeg2Rad;
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

std::vector<Vector2> StarPoints() {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        const float a = engine::kPi / 2 + static_cast<float>(i) * engine::kPi / 5;
        // Even points are tips, odd ones the notches between them. Ten points 36 degrees apart,
        // starting straight up, give five tips.
        const float r = i % 2 ? 0.5f : 1.05f;
        points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return points;
}

const std::vector<Vector2>& Diamond() {
    static const std::vector<Vector2> p = RegularPolygon(4, 90, 1.08f);
    return p;
}
const std::vector<Vector2>& Triangle() {
    // Pulled down a little so the triangle's weight sits in the middle of the square.
    static const std::vector<Vector2> p = {{0, 1.05f}, {-1.02f, -0.72f}, {1.02f, -0.72f}};
    return p;
}
const std::vector<Vector2>& Hexagon() {
    static const std::vector<Vector2> p = RegularPolygon(6, 0, 1.0f);
    return p;
}
const std::vector<Vector2>& Star() {
    static const std::vector<Vector2> p = StarPoints();
    return p;
}

int Wrap(int color) {
    // In C++ the remainder keeps the sign of the left operand: -1 % 6 is -1, which the next line
    // turns into 5, while 6 gives 0 and 7 gives 1.
    const int c = color % PiecePalette::kColors;
    return c < 0 ? c + PiecePalette::kColors : c;
}

}  // namespace

Color PiecePalette::Body(int color) {
    return kBody[static_cast<std::size_t>(Wrap(color))];
}

Color PiecePalette::Rim(int color) {
    const Color b = Body(color);
    // Blue is darkened a little less than red and green, which cools the rim. The alpha of 1 is a
    // placeholder that callers replace with WithAlpha.
    return {b.r * 0.45f, b.g * 0.45f, b.b * 0.5f, 1};
}

PieceSilhouette PiecePalette::Silhouette(int color) {
    // The cast relies on the enumerators being numbered 0 to kColors - 1. A colour beyond the last
    // shape would get an empty outline.
    return static_cast<PieceSilhouette>(Wrap(color));
}

std::span<const Vector2> PiecePalette::Outline(PieceSilhouette silhouette) {
    switch (silhouette) {
        case PieceSilhouette::Diamond:
            return Diamond();
        case PieceSilhouette::Triangle:
            return Triangle();
        case PieceSilhouette::Hexagon:
            return Hexagon();
        case PieceSilhouette::Star:
            return Star();
        default:
            return {};
    }
}

void PiecePalette::DrawSilhouette(engine::DrawList& list, Vector2 center, float radius, int color,
                                  Color fill) {
    const PieceSilhouette s = Silhouette(color);
    if (s == PieceSilhouette::Circle) {
        list.FillCircle(center, radius, fill);
        return;
    }
    if (s == PieceSilhouette::Square) {
        list.FillRect(center, {radius * 1.72f, radius * 1.72f}, fill, radius * 0.38f);
        return;
    }
    const std::span<const Vector2> unit = Outline(s);
    // Ten is the star's point count, the longest outline here. A shape with more points would be
    // cut off by the min below, so the buffer and both limits grow together.
    Vector2 scaled[10];
    const std::size_t n = std::min<std::size_t>(unit.size(), 10);
    for (std::size_t i = 0; i < n; ++i) scaled[i] = unit[i] * radius;
    list.FillPolygon(center, std::span<const Vector2>(scaled, n), fill);
}

void PiecePalette::DrawPiece(engine::DrawList& list, Vector2 center, float radius, int color, float alpha) {
    // The rim peeks out below the body: a cheap bevel that gives the piece depth.
    DrawSilhouette(list, center + Vector2{0, -radius * 0.09f}, radius * 1.04f, color,
                   Rim(color).WithAlpha(alpha));
    // For a circle of radius 1 the rim reaches down to -1.13 and the body to -0.91, so 0.22 of rim
    // shows below, while at the top the body covers it.
    DrawSilhouette(list, center + Vector2{0, radius * 0.03f}, radius * 0.94f, color,
                   Body(color).WithAlpha(alpha));
    list.FillEllipse(center + Vector2{-radius * 0.28f, radius * 0.36f}, {radius * 0.3f, radius * 0.17f},
                     Color::White().WithAlpha(0.5f * alpha), 25);
}

}  // namespace Zestora::Scripts::View
