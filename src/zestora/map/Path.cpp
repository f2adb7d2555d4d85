/*
 * Answers position and length questions about a road of waypoints for whoever moves a marker along
 * it. Evaluate and PartLength take neighbouring indices and reach the waypoints through
 * ClampedPoint, so the ends of the road need no special case there. PointAt gives the zero vector
 * for a bad index or a dead waypoint object.
 */
#include "zestora/map/Path.h"

#include <algorithm>

namespace Zestora::Scripts::MapScripts {

using engine::Vector2;

int Path::IndexOf(const engine::GameObject* object) const {
    if (!object) return -1;
    for (std::size_t i = 0; i < Waypoints.size(); ++i)
        if (Waypoints[i].get() == object) return static_cast<int>(i);
    return -1;
}

Vector2 Path::PointAt(int index) const {
    if (index < 0 || index >= static_cast<int>(Waypoints.size())) return {};
    const engine::GameObject* point = Waypoints[static_cast<std::size_t>(index)].get();
    return point ? point->transform().position().xy() : Vector2{};
}

// An empty road makes last -1; the max keeps the clamp's upper bound at 0, and PointAt then
// returns zero.
Vector2 Path::ClampedPoint(int index) const {
    const int last = static_cast<int>(Waypoints.size()) - 1;
    return PointAt(std::clamp(index, 0, std::max(0, last)));
}

// Yields p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend.
Vector2 Path::CatmullRom(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

Vector2 Path::Evaluate(int from, int to, float t) const {
    const Vector2 a = ClampedPoint(from);
    const Vector2 b = ClampedPoint(to);
    if (!IsCurved) return a + (b - a) * t;
    // Walking backwards mirrors the outer points: from 3 to 2 uses 4, 3, 2, 1.
    const int step = to >= from ? 1 : -1;
    return CatmullRom(ClampedPoint(from - step), a, b, ClampedPoint(to + step), t);
}

float Path::PartLength(int from, int to) const {
    if (!IsCurved) return Vector2::Distance(ClampedPoint(from), ClampedPoint(to));
    // Sums 16 chords, so a bent part measures slightly short of the true curve.
    constexpr int kSamples = 16;
    float length = 0;
    Vector2 previous = Evaluate(from, to, 0);
    for (int i = 1; i <= kSamples; ++i) {
        const Vector2 next = Evaluate(from, to, static_cast<float>(i) / kSamples);
        length += Vector2::Distance(previous, next);
        previous = next;
    }
    return length;
}

}  // namespace Zestora::Scripts::MapScripts
