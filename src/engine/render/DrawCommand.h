#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class DrawSpace : std::int32_t {
    World = 0,   // world units through the camera, y up
    Screen = 1,  // pixels, y down, (0, 0) top-left
};

enum class DrawShape : std::int32_t {
    FilledRect = 0,
    RectOutline = 1,
    FilledEllipse = 2,
    Ring = 3,
    FilledPolygon = 4,
    Line = 5,
    Text = 6,
    Image = 7,
};

enum class TextAlign : std::int32_t { Left = 0, Center = 1, Right = 2 };

struct TextStyle {
    TextAlign align = TextAlign::Center;
    bool bold = false;
    Color outline = Color::Clear();  // alpha 0: none
    Color shadow = Color::Clear();   // alpha 0: none
};

// Where a command lands: its space, its place in the sort and an optional clip rect given in the
// same space (a Rect's x, y is its minimum corner: lower-left in the world, top-left on screen).
struct DrawSettings {
    DrawSpace space = DrawSpace::World;
    int layer = 0;
    int order = 0;
    std::optional<Rect> clip;
};

// One flat command; which fields count depends on shape. Rotation is in degrees about center,
// counter-clockwise as seen on the screen in both spaces.
struct DrawCommand {
    DrawShape shape = DrawShape::FilledRect;
    DrawSettings settings;
    std::uint32_t sequence = 0;  // insertion index, breaks ties in the sort
    Color color;                 // fill, stroke, text colour or image tint
    float rotation = 0;
    Vector2 center;          // rect, ellipse, ring, polygon origin, image; line start; text anchor
    Vector2 size;            // rect and image: full size; ellipse: radii; line: end point
    float cornerRadius = 0;  // rect
    float thickness = 0;     // outline, ring, line
    std::uint32_t firstPoint = 0, pointCount = 0;  // polygon: range in DrawList::points()
    std::string text;                              // UTF-8
    float textSize = 0;                            // pixels on screen, world units in the world
    TextStyle textStyle;
    int texture = 0;
};

}  // namespace engine
