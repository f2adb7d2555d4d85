#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ShapeKind : std::int32_t {
    Rect = 0,
    Ellipse = 1,
    Polygon = 2,
    Ring = 3,
    Line = 4,
    RectOutline = 5
};

// A procedural shape in world space at its object's place, rotation and scale.
class ShapeRenderer : public Renderer {
public:
    ShapeKind kind = ShapeKind::Rect;
    Color color = Color::White();
    Vector2 size{1, 1};           // rect and ellipse: full size; line: offset of the end point
    float cornerRadius = 0;       // rect
    float thickness = 0.1f;       // ring, outline, line
    std::vector<Vector2> points;  // polygon, local units, around the object's position

    void Draw(DrawList& list, const Graphics& graphics) override;
};

// A line of text in world space.
class TextRenderer : public Renderer {
public:
    std::string text;
    float size = 0.5f;  // world units
    Color color = Color::White();
    TextStyle style;

    void Draw(DrawList& list, const Graphics& graphics) override;
};

}  // namespace engine
