/*
 * Compares the screen size with the last one handled and, when it differs, copies the camera
 * handle's fitted size to the camera on this object.
 */
#include "zestora/view/CameraFit.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "zestora/core/LevelManager.h"
#include "zestora/level/OrientationGameCameraHandle.h"

namespace Zestora::Scripts::View {

void CameraFit::Update() {
    const engine::Vector2 screen = engine().input().screenSize();
    if (screen == lastScreen_) return;
    auto* controller = Core::LevelManager::THIS;
    auto* camera = gameObject().GetComponent<engine::Camera>();
    const auto* handle = controller ? controller->orientationGameCameraHandle.get() : nullptr;
    if (!controller || !camera || !handle || !controller->field() || controller->animStarted) return;
    if (controller->gameStatus() == Core::GameState::Map) return;
    // Stored only after the checks above pass, so a size change met while one fails is tried again
    // next frame.
    lastScreen_ = screen;
    camera->orthographicSize = handle->GetCameraParameters().size;
}

}  // namespace Zestora::Scripts::View
