/*
 * Ages a growing disc and ring by game time, drawing nothing once `seconds` have passed and
 * destroying the object when a removal time is set.
 */
#include "zestora/view/BlastView.h"

#include "engine/Engine.h"
#include "engine/core/GameObject.h"

namespace Zestora::Scripts::View {

void BlastView::Update() {
    age += engine().clock().deltaTime();
    if (destroyAfter > 0 && age >= destroyAfter) gameObject().Destroy();
}

void BlastView::Draw(engine::DrawList& list, const engine::Graphics&) {
    const float t = engine::Clamp01(age / seconds);
    if (t >= 1) return;
    const engine::Vector2 at = transform().position().xy();
    // Fast start, slow end: at t = 0.5 this is 0.75, a ring radius of 1.35 out of 1.8.
    const float eased = 1 - (1 - t) * (1 - t);
    list.FillCircle(at, radius * 0.7f * eased, color.WithAlpha(0.35f * (1 - t)));
    list.Ring(at, radius * eased, radius * 0.12f * (1 - t) + 0.02f, color.WithAlpha(1 - t));
}

}  // namespace Zestora::Scripts::View
