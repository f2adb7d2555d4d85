#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Zestora::Scripts::View {

// Keeps the whole field on screen when the window changes shape: on a new screen size it asks
// the camera handle for the size that fits the active field and applies it (not during the
// camera's fly-in, which ends on the fitted size itself).
class CameraFit : public engine::Component {
public:
    void Update() override;

private:
    engine::Vector2 lastScreen_{-1, -1};
};

}  // namespace Zestora::Scripts::View
