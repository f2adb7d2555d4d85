/*
 * Maps between world units and screen pixels with one scale for both axes, flipping y about the
 * viewport centre.
 */
#include "engine/render/Camera2D.h"

namespace engine {

float Camera2D::PixelsPerUnit() const {
    // A height of 960 with size 5 gives 960 / 10 = 96 pixels per unit; a size of zero or less
    // gives 1.
    return orthographicSize > 0 ? viewportSize.y / (2 * orthographicSize) : 1.f;
}

Vector2 Camera2D::WorldToScreen(Vector2 world) const {
    const float ppu = PixelsPerUnit();
    return {viewportSize.x / 2 + (world.x - position.x) * ppu,
            viewportSize.y / 2 - (world.y - position.y) * ppu};
}

Vector2 Camera2D::ScreenToWorld(Vector2 screen) const {
    const float ppu = PixelsPerUnit();
    return {position.x + (screen.x - viewportSize.x / 2) / ppu,
            position.y - (screen.y - viewportSize.y / 2) / ppu};
}

Rect Camera2D::VisibleWorldRect() const {
    const float halfWidth = orthographicSize * aspect();
    return {position.x - halfWidth, position.y - orthographicSize, 2 * halfWidth, 2 * orthographicSize};
}

}  // namespace engine
