#pragma once
#include "engine/core/Math.h"

namespace engine {

// Orthographic 2D camera. World y grows upward; screen pixels have y growing downward with (0, 0)
// at the top-left corner of the viewport. Keep viewportSize equal to the back end's Size().
struct Camera2D {
    Vector2 position;                // world point at the centre of the viewport
    float orthographicSize = 5;      // half of the visible height, world units
    Vector2 viewportSize{540, 960};  // pixels

    [[nodiscard]] float aspect() const { return viewportSize.y > 0 ? viewportSize.x / viewportSize.y : 1.f; }
    [[nodiscard]] float PixelsPerUnit() const;
    [[nodiscard]] Vector2 WorldToScreen(Vector2 world) const;
    [[nodiscard]] Vector2 ScreenToWorld(Vector2 screen) const;
    [[nodiscard]] Rect VisibleWorldRect() const;
};

}  // namespace engine
