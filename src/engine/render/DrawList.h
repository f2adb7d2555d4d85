#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/render/DrawCommand.h"

namespace engine {

// The frame's draw commands, filled by the scene and read by a back end. Each Add call stamps the
// current settings() on the command and returns it for further changes.
class DrawList {
public:
    void Clear();

    [[nodiscard]] const DrawSettings& settings() const { return settings_; }
    void settings(const DrawSettings& value) { settings_ = value; }

    // cornerRadius rounds the corners; thickness of an outline or ring grows inward from its edge.
    DrawCommand& FillRect(Vector2 center, Vector2 size, Color color, float cornerRadius = 0,
                          float rotation = 0);
    DrawCommand& OutlineRect(Vector2 center, Vector2 size, float thickness, Color color,
                             float cornerRadius = 0, float rotation = 0);
    DrawCommand& FillCircle(Vector2 center, float radius, Color color);
    DrawCommand& FillEllipse(Vector2 center, Vector2 radii, Color color, float rotation = 0);
    DrawCommand& Ring(Vector2 center, float radius, float thickness, Color color);
    // Points relative to center; the polygon must be convex or star-shaped about center.
    DrawCommand& FillPolygon(Vector2 center, std::span<const Vector2> points, Color color,
                             float rotation = 0);
    DrawCommand& Line(Vector2 from, Vector2 to, float thickness, Color color);
    // The text is centred vertically on position; align places it horizontally.
    DrawCommand& Text(std::string text, Vector2 position, float size, Color color, TextStyle style = {});
    DrawCommand& Image(int texture, Vector2 center, Vector2 size, Color tint = Color::White(),
                       float rotation = 0);

    [[nodiscard]] const std::vector<DrawCommand>& commands() const { return commands_; }
    [[nodiscard]] std::span<const Vector2> points() const { return points_; }
    [[nodiscard]] std::span<const Vector2> PointsOf(const DrawCommand& command) const;
    [[nodiscard]] std::size_t size() const { return commands_.size(); }
    // Commands in drawing order: by layer, then order, then insertion.
    [[nodiscard]] std::vector<const DrawCommand*> Sorted() const;

private:
    DrawCommand& Add(DrawShape shape, Vector2 center, Color color, float rotation);

    DrawSettings settings_;
    std::vector<DrawCommand> commands_;
    std::vector<Vector2> points_;
};

}  // namespace engine
