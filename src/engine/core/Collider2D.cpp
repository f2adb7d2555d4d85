/*
 * Answers point and segment queries by moving the input into the object's local space, where the
 * shape is a plain box or circle around offset. Rotation and scale therefore need no handling in
 * the tests themselves. Physics knows a collider only between OnEnable and OnDisable.
 */
#include "engine/core/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Collider2D& Collider2D::Box(GameObject& object, Vector2 size, Vector2 offset) {
    // The fields are set after attaching, so hooks that run during AddComponent still see the
    // default shape.
    auto& c = object.AddComponent<Collider2D>();
    c.shape = ColliderShape::Box;
    c.size = size;
    c.offset = offset;
    return c;
}

Collider2D& Collider2D::Circle(GameObject& object, float radius, Vector2 offset) {
    auto& c = object.AddComponent<Collider2D>();
    c.shape = ColliderShape::Circle;
    c.radius = radius;
    c.offset = offset;
    return c;
}

void Collider2D::OnEnable() {
    engine().physics().Add(this);
}
void Collider2D::OnDisable() {
    engine().physics().Remove(this);
}

Vector2 Collider2D::WorldCenter() const {
    return transform().TransformPoint(Vector3(offset)).xy();
}

bool Collider2D::OverlapPoint(Vector2 world) const {
    Vector2 local = transform().InverseTransformPoint(Vector3(world)).xy() - offset;
    if (shape == ColliderShape::Circle) return local.Magnitude() <= radius;
    // Edges count as inside, as they do for the circle.
    return std::abs(local.x) <= size.x / 2 && std::abs(local.y) <= size.y / 2;
}

float Collider2D::Raycast(Vector2 from, Vector2 to) const {
    // Work in the collider's local frame, where the box is axis-aligned.
    Vector2 a = transform().InverseTransformPoint(Vector3(from)).xy() - offset;
    Vector2 b = transform().InverseTransformPoint(Vector3(to)).xy() - offset;
    Vector2 d = b - a;
    if (shape == ColliderShape::Circle) {
        float A = Vector2::Dot(d, d), B = 2 * Vector2::Dot(a, d), C = Vector2::Dot(a, a) - radius * radius;
        // Starting inside or on the circle counts as a hit at 0; this also covers a zero-length
        // segment there.
        if (C <= 0) return 0;
        if (A <= 1e-12f) return -1;
        float disc = B * B - 4 * A * C;
        if (disc < 0) return -1;
        // The smaller root is where the line enters the circle.
        float t = (-B - std::sqrt(disc)) / (2 * A);
        return t >= 0 && t <= 1 ? t : -1;
    }
    // Narrows the segment to the part inside both axis ranges. For a width of 2 and x from -3 to
    // 1, the x range is 0.5 to 1, so entry is at 0.5. Starting inside leaves tmin at 0.
    float tmin = 0, tmax = 1;
    const float lo[2] = {-size.x / 2, -size.y / 2}, hi[2] = {size.x / 2, size.y / 2};
    const float p[2] = {a.x, a.y}, v[2] = {d.x, d.y};
    for (int i = 0; i < 2; ++i) {
        // Parallel to this pair of sides: dividing would blow up, and only the start position
        // decides.
        if (std::abs(v[i]) < 1e-9f) {
            if (p[i] < lo[i] || p[i] > hi[i]) return -1;
            continue;
        }
        float t1 = (lo[i] - p[i]) / v[i], t2 = (hi[i] - p[i]) / v[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return -1;
    }
    return tmin;
}

}  // namespace engine
