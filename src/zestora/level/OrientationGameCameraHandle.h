#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Zestora::Scripts::Level {

class FieldBoard;

// Fits the camera to the active field.
class OrientationGameCameraHandle : public engine::Component {
public:
    struct CameraParameters {
        // Orthographic half height in world units.
        float size = 4;
    };

    // Offset of the field position applied when the camera is placed.
    engine::Vector2 offsetFieldPosition{0, 0};
    // Free space around the field, in world units.
    float margin = 0.6f;
    // Screen width / height used when no screen size is known.
    float defaultAspect = 9.f / 16.f;
    // Share of the screen height the level's HUD covers (above and below the field together);
    // the field is fitted into the rest.
    float reservedHeight = 0;

    // Camera size that shows the whole active field on the current screen.
    [[nodiscard]] CameraParameters GetCameraParameters() const;
    // From the field's position to the centre of its squares.
    [[nodiscard]] engine::Vector2 GetCenterOffset() const;

private:
    [[nodiscard]] const FieldBoard* ActiveField() const;
};

}  // namespace Zestora::Scripts::Level
