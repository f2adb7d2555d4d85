/*
 * Works out how large the orthographic view must be to show the active field, and where that
 * field's centre lies. Both methods fetch the field from LevelManager on each call, so nothing is
 * cached here; without a field they return the default size and a zero offset.
 */
#include "zestora/level/OrientationGameCameraHandle.h"

#include <algorithm>

#include "engine/Engine.h"
#include "zestora/core/LevelManager.h"
#include "zestora/level/FieldBoard.h"

namespace Zestora::Scripts::Level {

const FieldBoard* OrientationGameCameraHandle::ActiveField() const {
    auto* controller = Core::LevelManager::THIS;
    return controller ? controller->field() : nullptr;
}

OrientationGameCameraHandle::CameraParameters OrientationGameCameraHandle::GetCameraParameters() const {
    CameraParameters result;
    const FieldBoard* field = ActiveField();
    if (!field) return result;
    const float w = FieldBoard::SquareWidth();
    const engine::Vector2 screen = engine().input().screenSize();
    const float aspect = screen.x > 0 && screen.y > 0 ? screen.x / screen.y : defaultAspect;
    const float halfHeight = static_cast<float>(field->maxRows()) * w / 2 + margin;
    const float halfWidth = static_cast<float>(field->maxCols()) * w / 2 + margin;
    // At least a fifth of the height stays free, so the division below cannot reach zero. With
    // reservedHeight 0.2, a halfHeight of 4 asks for size 5.
    const float free = std::clamp(1 - reservedHeight, 0.2f, 1.f);
    result.size = std::max({result.size, halfHeight / free, halfWidth / aspect});
    return result;
}

engine::Vector2 OrientationGameCameraHandle::GetCenterOffset() const {
    const FieldBoard* field = ActiveField();
    if (!field) return {0, 0};
    const float w = FieldBoard::SquareWidth();
    // Nine columns put the centre four square widths right of the first column; rows grow
    // downwards, hence the minus.
    return {static_cast<float>(field->maxCols() - 1) * w / 2,
            -static_cast<float>(field->maxRows() - 1) * w / 2};
}

}  // namespace Zestora::Scripts::Level
