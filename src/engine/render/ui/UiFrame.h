#pragma once
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

// Where a widget lies on the canvas: its own rect in local units (the pivot at 0, 0; y up) and
// the mapping of local units to canvas units, which carries every parent's offset, rotation and
// scale.
struct UiFrame {
    Rect rect;            // local: x, y is the lower-left corner
    Vector2 origin;       // canvas point of local (0, 0)
    Vector2 axisX{1, 0};  // canvas vector of one local unit along x
    Vector2 axisY{0, 1};  // ... and along y

    [[nodiscard]] Vector2 ToCanvas(Vector2 local) const { return origin + axisX * local.x + axisY * local.y; }
    [[nodiscard]] Vector2 ToLocal(Vector2 canvas) const {
        const float det = axisX.x * axisY.y - axisY.x * axisX.y;
        if (std::abs(det) < 1e-12f) return {};
        const Vector2 d = canvas - origin;
        return {(d.x * axisY.y - d.y * axisY.x) / det, (axisX.x * d.y - axisX.y * d.x) / det};
    }
    [[nodiscard]] bool Contains(Vector2 canvas) const { return rect.Contains(ToLocal(canvas)); }
    [[nodiscard]] Vector2 CanvasCenter() const { return ToCanvas(rect.Center()); }
    // Canvas units per local unit along each axis.
    [[nodiscard]] Vector2 Scale() const { return {axisX.Magnitude(), axisY.Magnitude()}; }
    // Counter-clockwise turn of the local x axis on the canvas, in degrees.
    [[nodiscard]] float RotationDegrees() const { return std::atan2(axisX.y, axisX.x) / kDeg2Rad; }

    // The frame of a child whose pivot sits at `pivotAt` (local units of this frame), turned and
    // scaled there, with the given local rect.
    [[nodiscard]] UiFrame Child(Vector2 pivotAt, float degrees, Vector2 scale, Rect childRect) const {
        const float rad = degrees * kDeg2Rad;
        const float c = std::cos(rad), s = std::sin(rad);
        UiFrame child;
        child.rect = childRect;
        child.origin = ToCanvas(pivotAt);
        child.axisX = (axisX * c + axisY * s) * scale.x;
        child.axisY = (axisX * -s + axisY * c) * scale.y;
        return child;
    }
};

}  // namespace engine
