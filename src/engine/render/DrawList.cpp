/*
 * Records a frame as flat commands in insertion order. The shape methods go through Add, which
 * stamps the current settings and a sequence number, and then fill the fields their shape uses.
 * Polygon points go into one shared array where a command holds just its range, which PointsOf
 * turns back into a span. Sorted gives the drawing order without moving the commands.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

// The current settings survive, so a caller that wants defaults for the new frame must set them
// itself.
void DrawList::Clear() {
    commands_.clear();
    points_.clear();
}

// The reference points into commands_ and is good only until the next command is added or the list
// is cleared, as growth may move the elements.
DrawCommand& DrawList::Add(DrawShape shape, Vector2 center, Color color, float rotation) {
    DrawCommand& c = commands_.emplace_back();
    c.shape = shape;
    c.settings = settings_;
    c.sequence = static_cast<std::uint32_t>(commands_.size() - 1);
    c.center = center;
    c.color = color;
    c.rotation = rotation;
    return c;
}

DrawCommand& DrawList::FillRect(Vector2 center, Vector2 size, Color color, float cornerRadius,
                                float rotation) {
    DrawCommand& c = Add(DrawShape::FilledRect, center, color, rotation);
    c.size = size;
    c.cornerRadius = cornerRadius;
    return c;
}

DrawCommand& DrawList::OutlineRect(Vector2 center, Vector2 size, float thickness, Color color,
                                   float cornerRadius, float rotation) {
    DrawCommand& c = Add(DrawShape::RectOutline, center, color, rotation);
    c.size = size;
    c.thickness = thickness;
    c.cornerRadius = cornerRadius;
    return c;
}

DrawCommand& DrawList::FillCircle(Vector2 center, float radius, Color color) {
    return FillEllipse(center, {radius, radius}, color);
}

DrawCommand& DrawList::FillEllipse(Vector2 center, Vector2 radii, Color color, float rotation) {
    DrawCommand& c = Add(DrawShape::FilledEllipse, center, color, rotation);
    c.size = radii;
    return c;
}

DrawCommand& DrawList::Ring(Vector2 center, float radius, float thickness, Color color) {
    DrawCommand& c = Add(DrawShape::Ring, center, color, 0);
    c.size = {radius, radius};
    c.thickness = thickness;
    return c;
}

DrawCommand& DrawList::FillPolygon(Vector2 center, std::span<const Vector2> points, Color color,
                                   float rotation) {
    DrawCommand& c = Add(DrawShape::FilledPolygon, center, color, rotation);
    // The range starts where the array ends now, so this is read before the insert: with 4 points
    // stored, a triangle gets firstPoint 4 and pointCount 3.
    c.firstPoint = static_cast<std::uint32_t>(points_.size());
    c.pointCount = static_cast<std::uint32_t>(points.size());
    points_.insert(points_.end(), points.begin(), points.end());
    return c;
}

DrawCommand& DrawList::Line(Vector2 from, Vector2 to, float thickness, Color color) {
    DrawCommand& c = Add(DrawShape::Line, from, color, 0);
    // The end point itself, not an offset from the start.
    c.size = to;
    c.thickness = thickness;
    return c;
}

DrawCommand& DrawList::Text(std::string text, Vector2 position, float size, Color color, TextStyle style) {
    DrawCommand& c = Add(DrawShape::Text, position, color, 0);
    c.text = std::move(text);
    c.textSize = size;
    c.textStyle = style;
    return c;
}

DrawCommand& DrawList::Image(int texture, Vector2 center, Vector2 size, Color tint, float rotation) {
    DrawCommand& c = Add(DrawShape::Image, center, tint, rotation);
    c.texture = texture;
    c.size = size;
    return c;
}

std::span<const Vector2> DrawList::PointsOf(const DrawCommand& command) const {
    // A range past the end, such as that of a command copied before Clear, gives an empty span
    // instead of a read out of bounds.
    if (command.firstPoint + command.pointCount > points_.size()) return {};
    return std::span<const Vector2>(points_).subspan(command.firstPoint, command.pointCount);
}

std::vector<const DrawCommand*> DrawList::Sorted() const {
    std::vector<const DrawCommand*> sorted;
    sorted.reserve(commands_.size());
    for (const auto& c : commands_) sorted.push_back(&c);
    // std::sort is not stable, but Add numbers the commands, so sequence settles ties. The
    // pointers hold until the list is next added to or cleared.
    std::sort(sorted.begin(), sorted.end(), [](const DrawCommand* a, const DrawCommand* b) {
        if (a->settings.layer != b->settings.layer) return a->settings.layer < b->settings.layer;
        if (a->settings.order != b->settings.order) return a->settings.order < b->settings.order;
        return a->sequence < b->sequence;
    });
    return sorted;
}

}  // namespace engine
