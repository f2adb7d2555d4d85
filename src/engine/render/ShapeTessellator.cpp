/*
 * Turns rects, ellipses, rings, polygons and lines into pixel geometry. Append drops shapes
 * outside the viewport, then builds a closed path in path_, which is in screen pixels by the time
 * FillPath or StrokePath gets it. Those two write mesh triangles with a soft edge or, after
 * UseOutlines, bare outlines into a PathBatch. The vector members are scratch buffers that later
 * shapes overwrite, so one tessellator builds one shape at a time.
 */
#include "engine/render/ShapeTessellator.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kFringe = 1.f;    // pixels of soft edge
constexpr float kMaxMiter = 4.f;  // longer miters (very sharp tips) are cut to this length

// Points outward along a path with positive SignedArea: in the square (0, 0), (1, 0), (1, 1), (0,
// 1) the first edge (1, 0) gives (0, -1), away from the square.
[[nodiscard]] Vector2 Perpendicular(Vector2 v) {
    return {v.y, -v.x};
}

// Segments for a full turn of a circle of this pixel radius so that no chord strays more than a
// quarter pixel inside the true curve: under the 1-px soft edge the eye cannot tell.
[[nodiscard]] int SegmentsForRadius(float radiusPx) {
    constexpr float kTolerance = 0.25f;
    // The negated test also catches NaN. For radii under an eighth of a pixel the acos argument
    // below would fall past -1.
    if (!(radiusPx > kTolerance)) return 12;
    // A chord spanning the angle step sinks r * (1 - cos(step / 2)) below its arc; this solves
    // that for the tolerance. Radius 100 gives a step of about 0.1414, so 45 segments. Above
    // roughly 1,300 pixels the cap of 160 decides instead.
    const float step = 2 * std::acos(1.f - kTolerance / radiusPx);
    return std::clamp(static_cast<int>(std::ceil(2 * kPi / step)), 12, 160);
}

// Shoelace sum. ComputeMiters uses just the sign, which tells the winding.
[[nodiscard]] float SignedArea(std::span<const Vector2> path) {
    float area = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Vector2 a = path[i], b = path[(i + 1) % path.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

}  // namespace

// Screen y runs down and world y up, so the two cases differ in the sign of axisY, and a positive
// rotation looks counterclockwise in both: at 90 degrees local x points up the screen. The world
// axes already include pixels per unit; scale carries it separately for thickness and segment
// counts.
ShapeTessellator::Placement ShapeTessellator::PlacementOf(const DrawCommand& command,
                                                          const Camera2D& camera) {
    const float rad = command.rotation * kDeg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    if (command.settings.space == DrawSpace::Screen) return {command.center, {c, -s}, {s, c}, 1.f};
    const float ppu = camera.PixelsPerUnit();
    return {camera.WorldToScreen(command.center), Vector2{c, -s} * ppu, Vector2{-s, -c} * ppu, ppu};
}

float ShapeTessellator::ReachPx(const DrawCommand& command, std::span<const Vector2> polygonPoints,
                                const Camera2D& camera) {
    float reach = 0;  // local units from the centre that the shape can cover, whatever its turn
    switch (command.shape) {
        case DrawShape::FilledRect:
        case DrawShape::RectOutline:
            // Half the diagonal covers any rotation: a 6 by 8 rect reaches 5. Ellipse sizes below
            // are radii already, so they are not halved.
            reach = command.size.Magnitude() / 2;
            break;
        case DrawShape::FilledEllipse:
        case DrawShape::Ring:
            reach = std::max(std::abs(command.size.x), std::abs(command.size.y));
            break;
        case DrawShape::FilledPolygon:
            for (Vector2 p : polygonPoints) reach = std::max(reach, p.Magnitude());
            break;
        default:
            return -1;
    }
    const bool world = command.settings.space == DrawSpace::World;
    // The 2 extra pixels hold a fill's furthest fringe vertex: a miter of at most 4 times half a
    // pixel.
    return (reach + command.thickness) * (world ? camera.PixelsPerUnit() : 1.f) + 2 * kFringe;
}

bool ShapeTessellator::OffScreen(const DrawCommand& command, std::span<const Vector2> polygonPoints,
                                 const Camera2D& camera) {
    const float r = ReachPx(command, polygonPoints, camera);
    // A line has no reach, so it is not culled; an unknown shape goes on to Append's default case.
    if (r < 0) return false;
    const bool world = command.settings.space == DrawSpace::World;
    const Vector2 at = world ? camera.WorldToScreen(command.center) : command.center;
    return at.x + r < 0 || at.y + r < 0 || at.x - r > camera.viewportSize.x ||
           at.y - r > camera.viewportSize.y;
}

std::optional<PixelClip> ShapeTessellator::ScreenBounds(const DrawCommand& command,
                                                        std::span<const Vector2> polygonPoints,
                                                        const Camera2D& camera) {
    const bool world = command.settings.space == DrawSpace::World;
    const Vector2 a = world ? camera.WorldToScreen(command.center) : command.center;
    Vector2 lo = a, hi = a;
    float margin = ReachPx(command, polygonPoints, camera);
    // Has to come before the negative margin test, since ReachPx gives -1 for a line too. A line
    // keeps its end point in size.
    if (command.shape == DrawShape::Line) {
        const Vector2 b = world ? camera.WorldToScreen(command.size) : command.size;
        lo = {std::min(a.x, b.x), std::min(a.y, b.y)};
        hi = {std::max(a.x, b.x), std::max(a.y, b.y)};
        margin = std::max(command.thickness * (world ? camera.PixelsPerUnit() : 1.f), kFringe) + 2 * kFringe;
    } else if (margin < 0) {
        return std::nullopt;
    }
    const float far = 1 << 20;
    // Casting NaN or infinity to int is undefined, so such a shape claims a huge box instead.
    if (!(std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(hi.x) && std::isfinite(hi.y) &&
          std::isfinite(margin)))
        return PixelClip{0, 0, 1 << 20, 1 << 20};
    // The clamp keeps the casts within int range. The far ends are exclusive, with a pixel to
    // spare: a right edge at 13.2 gives 14, then 15.
    return PixelClip{static_cast<int>(std::floor(std::clamp(lo.x - margin, -far, far))),
                     static_cast<int>(std::floor(std::clamp(lo.y - margin, -far, far))),
                     static_cast<int>(std::ceil(std::clamp(hi.x + margin, -far, far))) + 1,
                     static_cast<int>(std::ceil(std::clamp(hi.y + margin, -far, far))) + 1};
}

bool ShapeTessellator::Append(const DrawCommand& command, std::span<const Vector2> polygonPoints,
                              const Camera2D& camera) {
    // A culled shape still counts as handled; false is kept for shapes this class does not build.
    if (OffScreen(command, polygonPoints, camera)) return true;
    const Color8 color = Color8::From(command.color);
    switch (command.shape) {
        case DrawShape::FilledRect:
        case DrawShape::RectOutline:
            AppendRect(command, PlacementOf(command, camera), color);
            return true;
        case DrawShape::FilledEllipse:
        case DrawShape::Ring:
            AppendEllipse(command, PlacementOf(command, camera), color);
            return true;
        case DrawShape::FilledPolygon:
            AppendPolygon(polygonPoints, PlacementOf(command, camera), color);
            return true;
        case DrawShape::Line:
            AppendLine(command, camera, color);
            return true;
        default:
            return false;
    }
}

void ShapeTessellator::AppendRect(const DrawCommand& command, const Placement& place, Color8 color) {
    Vector2 half = {std::abs(command.size.x) / 2, std::abs(command.size.y) / 2};
    const float maxRadius = std::min(half.x, half.y);
    // Beyond half the shorter side the corner arcs would overlap, so a 10 by 6 rect is held to
    // radius 3.
    float radius = std::clamp(command.cornerRadius, 0.f, maxRadius);
    if (command.shape == DrawShape::FilledRect) {
        BuildRoundedRect(half, radius, place.scale);
        TransformPath(place);
        FillPath(path_, place.origin, color);
        return;
    }
    const float thickness = std::clamp(command.thickness, 0.f, maxRadius);
    // StrokePath centres its band on the path, so the path moves in by half the thickness to keep
    // the outer border on the rect's edge. A 10 by 6 rect with thickness 2 gets half sizes 4 and
    // 2, and its right side runs from x 3 to 5.
    half = half - Vector2{thickness / 2, thickness / 2};
    BuildRoundedRect(half, std::max(0.f, radius - thickness / 2), place.scale);
    TransformPath(place);
    StrokePath(path_, thickness * place.scale, color);
}

void ShapeTessellator::AppendEllipse(const DrawCommand& command, const Placement& place, Color8 color) {
    Vector2 radii = {std::abs(command.size.x), std::abs(command.size.y)};
    if (command.shape == DrawShape::FilledEllipse) {
        BuildEllipse(radii, place.scale);
        TransformPath(place);
        FillPath(path_, place.origin, color);
        return;
    }
    // At the smaller radius the inner border reaches the centre, so thickness stops there. Radius
    // 5 with thickness 2 puts the path at 4 and the band from 3 to 5.
    const float thickness = std::clamp(command.thickness, 0.f, std::min(radii.x, radii.y));
    BuildEllipse(radii - Vector2{thickness / 2, thickness / 2}, place.scale);
    TransformPath(place);
    StrokePath(path_, thickness * place.scale, color);
}

void ShapeTessellator::AppendPolygon(std::span<const Vector2> points, const Placement& place, Color8 color) {
    path_.assign(points.begin(), points.end());
    TransformPath(place);
    // The origin is the centre of the triangle fan, so in mesh mode the points must be star-shaped
    // about local (0, 0).
    FillPath(path_, place.origin, color);
}

void ShapeTessellator::AppendLine(const DrawCommand& command, const Camera2D& camera, Color8 color) {
    const bool world = command.settings.space == DrawSpace::World;
    const Vector2 a = world ? camera.WorldToScreen(command.center) : command.center;
    const Vector2 b = world ? camera.WorldToScreen(command.size) : command.size;
    float width = command.thickness * (world ? camera.PixelsPerUnit() : 1.f);
    // A line thinner than a pixel is drawn one pixel wide and fainter in proportion: a width of
    // 0.25 turns alpha 255 into 63.
    if (width < kFringe) {
        color.a = static_cast<std::uint8_t>(color.a * std::max(0.f, width) / kFringe);
        width = kFringe;
    }
    const Vector2 along = (b - a).Normalized();
    const Vector2 side = Perpendicular(along) * (width / 2);
    path_ = {a + side, b + side, b - side, a - side};
    FillPath(path_, (a + b) / 2, color);
}

void ShapeTessellator::BuildRoundedRect(Vector2 half, float radius, float scale) {
    path_.clear();
    // In pixels, too small a rounding to show, so four plain corners do.
    if (radius * scale < 0.5f) {
        path_ = {{half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}, {half.x, -half.y}};
        return;
    }
    // A quarter of the full turn's segments, rounded up: 45 give 12 steps.
    const int steps = std::clamp((SegmentsForRadius(radius * scale) + 3) / 4, 2, 24);
    const Vector2 corners[4] = {{half.x - radius, half.y - radius},
                                {-half.x + radius, half.y - radius},
                                {-half.x + radius, -half.y + radius},
                                {half.x - radius, -half.y + radius}};
    // Corner k sweeps from k to k + 1 quarter turns about its own centre, so the order of corners
    // must follow the angles. Arcs include both ends, and the straight sides arise between one
    // arc's end and the next one's start.
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= steps; ++i) {
            const float angle = (corner + static_cast<float>(i) / steps) * (kPi / 2);
            const Vector2 point = corners[corner] + Vector2{std::cos(angle), std::sin(angle)} * radius;
            // NOTE: with the radius at half the height (a pill) neighbouring arcs meet in one point;
            // a doubled point has no direction and would throw its fringe vertex off into a sliver.
            if (!path_.empty() && Vector2::Distance(point, path_.back()) < 1e-4f) continue;
            path_.push_back(point);
        }
    }
    // In a pill the last arc also ends where the first began.
    if (path_.size() > 1 && Vector2::Distance(path_.front(), path_.back()) < 1e-4f) path_.pop_back();
}

void ShapeTessellator::BuildEllipse(Vector2 radii, float scale) {
    const float largest = std::max(radii.x, radii.y) * scale;
    const int segments = SegmentsForRadius(largest);
    path_.resize(static_cast<std::size_t>(segments));
    // Stops one step short of the full turn, as the path joins its last point to its first.
    for (int i = 0; i < segments; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / segments;
        path_[static_cast<std::size_t>(i)] = {std::cos(angle) * radii.x, std::sin(angle) * radii.y};
    }
}

void ShapeTessellator::TransformPath(const Placement& place) {
    for (auto& p : path_) p = place.Apply(p);
}

// Finds for each point the bisector of its two edge normals, stretched by 1 / cos of the half
// angle, so that shifting points by miter * d moves the edges by d. At a square corner the normals
// (1, 0) and (0, 1) give the miter (1, 1). The winding sign is needed because world placement
// flips y and with it the direction of the path.
void ShapeTessellator::ComputeMiters(std::span<const Vector2> path) {
    const std::size_t n = path.size();
    const float outward = SignedArea(path) >= 0 ? 1.f : -1.f;
    miters_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 prev = path[(i + n - 1) % n], here = path[i], next = path[(i + 1) % n];
        const Vector2 n0 = Perpendicular((here - prev).Normalized()) * outward;
        const Vector2 n1 = Perpendicular((next - here).Normalized()) * outward;
        const Vector2 mid = (n0 + n1).Normalized();
        const float cosHalf = Vector2::Dot(mid, n1);
        // Comparing first also avoids dividing by a zero cosine.
        const float length = cosHalf > 1.f / kMaxMiter ? 1.f / cosHalf : kMaxMiter;
        miters_[i] = mid * length;
    }
}

void ShapeTessellator::FillPath(std::span<const Vector2> path, Vector2 center, Color8 color) {
    const std::size_t n = path.size();
    if (n < 3 || color.a == 0) return;
    // The rasteriser softens the exact outline itself, so neither fringe, miters nor center are
    // needed.
    if (paths_) {
        paths_->BeginShape(color);
        paths_->AddOutline(path);
        return;
    }
    ComputeMiters(path);
    const Color8 clear = color.WithAlpha(0);
    const int middle = mesh_.AddVertex(center, color);
    // Full colour half a pixel inside and transparent half a pixel outside put the middle of the
    // fade on the true edge.
    for (std::size_t i = 0; i < n; ++i) {
        mesh_.AddVertex(path[i] - miters_[i] * (kFringe / 2), color);
        mesh_.AddVertex(path[i] + miters_[i] * (kFringe / 2), clear);
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Point i owns the vertices middle + 1 + 2 * i and the one after it, so the order of the
        // AddVertex calls above is fixed. The modulo joins the last point to the first.
        const int inner = middle + 1 + static_cast<int>(2 * i);
        const int nextInner = middle + 1 + static_cast<int>(2 * ((i + 1) % n));
        mesh_.AddTriangle(middle, inner, nextInner);
        mesh_.AddQuad(inner, inner + 1, nextInner + 1, nextInner);
    }
}

void ShapeTessellator::StrokePath(std::span<const Vector2> path, float width, Color8 color) {
    const std::size_t n = path.size();
    if (n < 2) return;
    if (width < kFringe) {
        color.a = static_cast<std::uint8_t>(color.a * std::max(0.f, width) / kFringe);
        width = kFringe;
    }
    if (color.a == 0) return;
    // Both modes need this: StrokeOutlines reads miters_.
    ComputeMiters(path);
    if (paths_) {
        StrokeOutlines(path, width, color);
        return;
    }
    const Color8 clear = color.WithAlpha(0);
    // Four rings from outside to inside: width 4 gives 2.5, 1.5, -1.5 and -2.5, solid between the
    // middle two. At width 1 those two meet at 0; any thinner and they would cross, hence the
    // minimum above.
    const float offsets[4] = {width / 2 + kFringe / 2, width / 2 - kFringe / 2, -width / 2 + kFringe / 2,
                              -width / 2 - kFringe / 2};
    const int first = static_cast<int>(mesh_.vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
        for (int ring = 0; ring < 4; ++ring) {
            mesh_.AddVertex(path[i] + miters_[i] * offsets[ring], ring == 0 || ring == 3 ? clear : color);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const int here = first + static_cast<int>(4 * i);
        const int next = first + static_cast<int>(4 * ((i + 1) % n));
        for (int ring = 0; ring < 3; ++ring)
            mesh_.AddQuad(here + ring, next + ring, next + ring + 1, here + ring + 1);
    }
}

// The band as its two borders: the outer one and, wound the other way, the inner one.
void ShapeTessellator::StrokeOutlines(std::span<const Vector2> path, float width, Color8 color) {
    const std::size_t n = path.size();
    // path may be a view of path_, so the borders get buffers of their own.
    outer_.resize(n);
    inner_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        outer_[i] = path[i] + miters_[i] * (width / 2);
        inner_[i] = path[i] - miters_[i] * (width / 2);
    }
    // Both borders belong to one shape, so their opposite windings leave the middle empty.
    paths_->BeginShape(color);
    paths_->AddOutline(outer_);
    paths_->AddOutline(inner_, true);
}

}  // namespace engine
