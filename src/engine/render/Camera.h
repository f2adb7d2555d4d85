#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera2D.h"

namespace engine {

// The scene's view: its object's position is the centre of the screen. The last enabled camera is
// the main one (Graphics::mainCamera).
class Camera : public Component {
public:
    float orthographicSize = 5;

    void OnEnable() override;
    void OnDisable() override;
    // Copies this camera's place and size into the engine's view.
    void Apply() const;

    // This camera as it would draw now, on the engine's current viewport.
    [[nodiscard]] Camera2D View() const;
    // Screen pixels (y down, as Input reports them) to world units, and back.
    [[nodiscard]] Vector2 ScreenToWorldPoint(Vector2 screen) const { return View().ScreenToWorld(screen); }
    [[nodiscard]] Vector2 WorldToScreenPoint(Vector2 world) const { return View().WorldToScreen(world); }
};

}  // namespace engine
