/*
 * Each Draw reads the object's position, rotation and scale and adds one shape or text to the draw
 * list. Sizes follow the scale per axis; lengths without an axis use one averaged factor.
 */
#include "engine/render/ShapeRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

void ShapeRenderer::Draw(DrawList& list, const Graphics&) {
    const Transform& t = transform();
    Vector2 at = t.position().xy();
    Vector3 s3 = t.lossyScale();
    Vector2 s{s3.x, s3.y};
    float rot = t.rotation();
    // The signs are dropped so that a mirrored object keeps a positive thickness: scales 2 and -4
    // give 3.
    float uniform = (std::abs(s.x) + std::abs(s.y)) / 2;
    switch (kind) {
        case ShapeKind::Rect:
            list.FillRect(at, {size.x * s.x, size.y * s.y}, color, cornerRadius * uniform, rot);
            break;
        case ShapeKind::RectOutline:
            list.OutlineRect(at, {size.x * s.x, size.y * s.y}, thickness * uniform, color,
                             cornerRadius * uniform, rot);
            break;
        case ShapeKind::Ellipse:
            // Radii are passed, hence the halving.
            list.FillEllipse(at, {size.x * s.x / 2, size.y * s.y / 2}, color, rot);
            break;
        case ShapeKind::Ring:
            list.Ring(at, size.x * uniform / 2, thickness * uniform, color);
            break;
        case ShapeKind::Line: {
            // The end point goes through the whole transform, so the line needs no rotation.
            Vector3 end = t.TransformPoint(Vector3(size));
            list.Line(at, end.xy(), thickness * uniform, color);
            break;
        }
        case ShapeKind::Polygon: {
            std::vector<Vector2> scaled;
            scaled.reserve(points.size());
            // Only the scale is applied here; position and rotation travel with the command.
            for (Vector2 p : points) scaled.push_back({p.x * s.x, p.y * s.y});
            list.FillPolygon(at, scaled, color, rot);
            break;
        }
    }
}

void TextRenderer::Draw(DrawList& list, const Graphics&) {
    if (text.empty()) return;
    const Transform& t = transform();
    float scale = t.lossyScale().y;
    list.Text(text, t.position().xy(), size * scale, color, style);
}

}  // namespace engine
