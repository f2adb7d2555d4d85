#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ColliderShape : std::int32_t { Box = 0, Circle = 1 };

// A rectangle or circle on its object's layer, found by Physics2D point and line queries.
// Size and radius are in the object's local units and follow its world scale.
class Collider2D : public Component {
public:
    Collider2D() = default;
    static Collider2D& Box(GameObject& object, Vector2 size, Vector2 offset = {});
    static Collider2D& Circle(GameObject& object, float radius, Vector2 offset = {});

    ColliderShape shape = ColliderShape::Box;
    Vector2 size{1, 1};
    float radius = 0.5f;
    Vector2 offset{};

    [[nodiscard]] bool OverlapPoint(Vector2 world) const;
    // Entry distance along the segment (0..1) or a negative value when the segment misses.
    [[nodiscard]] float Raycast(Vector2 from, Vector2 to) const;
    [[nodiscard]] Vector2 WorldCenter() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
