#include "engine/render/Camera.h"

#include "engine/Engine.h"

namespace engine {

void Camera::OnEnable() { engine().graphics().mainCamera = this; }

void Camera::OnDisable() {
    if (engine().graphics().mainCamera == this) engine().graphics().mainCamera = nullptr;
}

void Camera::Apply() const {
    Camera2D& view = engine().graphics().camera();
    Vector3 p = transform().position();
    view.position = {p.x, p.y};
    view.orthographicSize = orthographicSize;
}

}  // namespace engine
