/*
 * Draws the object's UiText content as world text that climbs with age, shrinks from 1.3 times its
 * size to 1 and fades to 0.4 of opaque over its lifetime.
 */
#include "zestora/view/FloatingScore.h"

#include "engine/Engine.h"
#include "engine/render/ui/UiText.h"

namespace Zestora::Scripts::View {

void FloatingScore::Update() {
    age += engine().clock().deltaTime();
}

void FloatingScore::Draw(engine::DrawList& list, const engine::Graphics&) {
    const auto* label = gameObject().GetComponent<engine::UiText>();
    if (!label || label->text.empty()) return;
    const float t = engine::Clamp01(age / lifetime);
    engine::TextStyle style;
    style.bold = true;
    // An outline colour with zero alpha counts as unset and gets a dark default.
    style.outline = label->outlineColor.a > 0 ? label->outlineColor : engine::Color::Rgb(0x1a1030);
    style.outline.a *= 1 - t * 0.5f;
    // The rise uses the raw age, while fade and shrink use the clamped t.
    const engine::Vector2 at = transform().position().xy() + engine::Vector2{0, riseSpeed * age};
    const float scale = transform().lossyScale().y;
    list.Text(label->text, at, size * scale * (1 + 0.3f * (1 - t)), label->color.WithAlpha(1 - t * 0.6f),
              style);
}

}  // namespace Zestora::Scripts::View
