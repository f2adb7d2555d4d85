#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    float fraction = 0;  // 0 at the start of the segment, 1 at its end
    Vector2 point;
};

// Point and line queries against the enabled colliders, optionally restricted to one layer name.
class Physics2D {
public:
    void Add(Collider2D* collider);
    void Remove(Collider2D* collider);

    // The collider under the point that was enabled last (drawn on top), or null.
    [[nodiscard]] Collider2D* OverlapPoint(Vector2 point, std::string_view layer = {}) const;
    [[nodiscard]] std::vector<Collider2D*> OverlapPointAll(Vector2 point, std::string_view layer = {}) const;
    // Every collider the segment crosses, nearest first.
    [[nodiscard]] std::vector<RaycastHit2D> LinecastAll(Vector2 from, Vector2 to,
                                                        std::string_view layer = {}) const;
    [[nodiscard]] RaycastHit2D Linecast(Vector2 from, Vector2 to, std::string_view layer = {}) const;
    [[nodiscard]] std::size_t Count() const { return colliders_.size(); }

private:
    std::vector<Collider2D*> colliders_;
};

}  // namespace engine
