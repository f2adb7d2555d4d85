/*
 * Makes an enabled camera the main one and builds the engine's view from its transform and
 * orthographic size.
 */
#include "engine/render/Camera.h"

#include "engine/Engine.h"

namespace engine {

void Camera::OnEnable() {
    engine().graphics().mainCamera = this;
}

void Camera::OnDisable() {
    // Only the current main camera clears the pointer, so disabling an earlier one leaves its
    // successor in place.
    if (engine().graphics().mainCamera == this) engine().graphics().mainCamera = nullptr;
}

Camera2D Camera::View() const {
    Camera2D view = engine().graphics().camera();
    if (RenderBackend* backend = engine().graphics().backend()) view.viewportSize = backend->Size();
    const Vector3 p = transform().position();
    view.position = {p.x, p.y};
    view.orthographicSize = orthographicSize;
    return view;
}

void Camera::Apply() const {
    engine().graphics().camera() = View();
}

}  // namespace engine
