#include "zestora/map/MapCamera.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "zestora/system/MenuReference.h"

namespace Zestora::Scripts::MapScripts {

using engine::Vector2;

namespace {

// Inertia runs in screen units, which point down; the world points up.
constexpr float kInertiaDamping = 10.0f;
constexpr float kInertiaToWorld = 30.0f;
// World units one wheel notch scrolls: a seventh of a portrait view.
constexpr float kWheelStep = 2.2f;

[[nodiscard]] float ClampAxis(float value, float low, float high) {
    // A view wider than the bounds stays centred on them instead of flickering between the edges.
    if (low > high) return (low + high) / 2;
    return std::clamp(value, low, high);
}

}  // namespace

void MapCamera::Awake() {
    if (!Camera.get())
        if (auto* own = gameObject().GetComponent<engine::Camera>()) Camera = own->handle<engine::Camera>();
}

engine::Camera* MapCamera::camera() const {
    return Camera.get();
}

Vector2 MapCamera::Clamped(Vector2 position) const {
    const engine::Camera* cam = camera();
    const float h = cam ? cam->orthographicSize : 5.0f;
    const float w = h * (cam ? cam->View().aspect() : 540.0f / 960.0f);
    return {ClampAxis(position.x, Bounds.x + w, Bounds.x + Bounds.w - w),
            ClampAxis(position.y, Bounds.y + h, Bounds.y + Bounds.h - h)};
}

void MapCamera::SetPosition(Vector2 position) {
    const Vector2 p = Clamped(position);
    transform().position({p.x, p.y, transform().position().z});
}

void MapCamera::Translate(Vector2 by) {
    SetPosition(transform().position().xy() + by);
}

void MapCamera::Update() {
    System::MenuReference* menus = System::MenuReference::THIS;
    if (menus && menus->MeneShow()) return;
    const engine::Input& input = engine().input();
    if (input.wheel() != 0 && !touched) {
        deltaV = {};
        Translate({0, input.wheel() * kWheelStep});
    }
    if (input.pointerPressed() || input.pointerHeld() || input.pointerReleased()) {
        HandleTouch();
    } else if (!touched) {
        // At most all of it: a long frame (after the window slept) stops the glide, never reverses it.
        deltaV = deltaV - deltaV * std::min(engine().clock().deltaTime() * kInertiaDamping, 1.0f);
        Translate({deltaV.x / kInertiaToWorld, -deltaV.y / kInertiaToWorld});
    }
    SetPosition(transform().position().xy());
}

void MapCamera::HandleTouch() {
    const engine::Input& input = engine().input();
    const Vector2 current = input.pointerPosition();
    if (input.pointerPressed()) {
        touched = true;
        deltaV = {};
        pressPosition = current;
        prevPosition = current;
        pressTime = engine().clock().time();
        return;
    }
    if (input.pointerHeld() && touched && !(current == prevPosition)) {
        engine::Camera* cam = camera();
        if (cam && !engine().graphics().ui().pressOnUi()) {
            Translate(cam->ScreenToWorldPoint(prevPosition) - cam->ScreenToWorldPoint(current));
            deltaV = prevPosition - current;
        }
        prevPosition = current;
    }
    if (input.pointerReleased()) touched = false;
}

}  // namespace Zestora::Scripts::MapScripts
