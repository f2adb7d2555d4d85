#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace Zestora::Scripts::MapScripts {

// Scrolls the level map under the player's finger, keeps sliding a little after a flick, and never
// lets the view leave the map's bounds. Enabled only while the map is shown.
class MapCamera : public engine::Component {
public:
    // Defaults to the camera on the same object.
    engine::Handle<engine::Camera> Camera;
    // The world rectangle the view must stay inside.
    engine::Rect Bounds{-5, -5, 10, 10};

    // Places the camera (its z stays) and clamps it to the bounds.
    void SetPosition(engine::Vector2 position);
    // The place of the camera after clamping `position` to the bounds.
    [[nodiscard]] engine::Vector2 Clamped(engine::Vector2 position) const;
    [[nodiscard]] engine::Vector2 inertia() const { return deltaV; }
    [[nodiscard]] bool isTouched() const { return touched; }

    void Awake() override;
    void Update() override;

private:
    void HandleTouch();
    void Translate(engine::Vector2 by);
    [[nodiscard]] engine::Camera* camera() const;

    engine::Vector2 prevPosition;
    engine::Vector2 deltaV;
    engine::Vector2 pressPosition;
    double pressTime = 0;
    bool touched = false;
};

}  // namespace Zestora::Scripts::MapScripts
