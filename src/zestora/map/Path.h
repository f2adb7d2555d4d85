#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"

namespace Zestora::Scripts::MapScripts {

// The marker's road: one waypoint per level in map order. A curved path runs along a smooth curve
// through every waypoint (Catmull-Rom over the four neighbouring points of each part).
class Path {
public:
    std::vector<engine::Handle<engine::GameObject>> Waypoints;
    bool IsCurved = true;

    // The index of the waypoint on `object`, or -1.
    [[nodiscard]] int IndexOf(const engine::GameObject* object) const;
    [[nodiscard]] engine::Vector2 PointAt(int index) const;
    // A point of the part from waypoint `from` to its neighbour `to` at fraction t (0..1).
    [[nodiscard]] engine::Vector2 Evaluate(int from, int to, float t) const;
    // The length of that part along the curve (a straight segment when not curved).
    [[nodiscard]] float PartLength(int from, int to) const;

    [[nodiscard]] static engine::Vector2 CatmullRom(engine::Vector2 p0, engine::Vector2 p1,
                                                    engine::Vector2 p2, engine::Vector2 p3, float t);

private:
    [[nodiscard]] engine::Vector2 ClampedPoint(int index) const;
};

}  // namespace Zestora::Scripts::MapScripts
