/*
 * Draws two crossfading bars, a coloured one with a thinner white core, from an age that Update
 * advances and Draw turns into size and opacity.
 */
#include "zestora/view/BeamView.h"

#include "engine/Engine.h"

namespace Zestora::Scripts::View {

void BeamView::Update() {
    age += engine().clock().deltaTime();
}

void BeamView::Draw(engine::DrawList& list, const engine::Graphics&) {
    const float t = engine::Clamp01(age / seconds);
    if (t >= 1) return;
    const engine::Vector2 at = transform().position().xy();
    const float rotation = transform().rotation();
    // Full length comes at a quarter of the time, 0.125 s of the default 0.5.
    const float grow = engine::Clamp01(t * 4);
    list.FillRect(at, {length * grow, width * (1 - t)}, color.WithAlpha(0.45f * (1 - t)), 0, rotation);
    list.FillRect(at, {length * grow, width * 0.3f * (1 - t)}, engine::Color::White().WithAlpha(1 - t), 0,
                  rotation);
}

}  // namespace Zestora::Scripts::View
