#pragma once
#include "engine/core/Component.h"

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
};

}  // namespace engine
