/*
 * Finds how far a bolt must reach on its first Update, then draws it as a fading zigzag. The
 * length and sideways offsets are stored once, so the shape holds still while the age only changes
 * its opacity.
 */
#include "zestora/view/LightningView.h"

#include <cmath>

#include "engine/Engine.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"

namespace Zestora::Scripts::View {

void LightningView::Update() {
    // A length set beforehand to 0 or more skips the search; with no kinks stored, the bolt is
    // then one straight segment.
    if (length < 0) FindLength();
    age += engine().clock().deltaTime();
}

void LightningView::FindLength() {
    const engine::Vector2 from = transform().position().xy();
    const float a = transform().rotation() * engine::kDeg2Rad;
    const engine::Vector2 dir{std::cos(a), std::sin(a)};
    // Used when no piece qualifies.
    length = 2;
    float best = 1e9f;
    const auto* controller = Core::LevelManager::THIS;
    const Level::FieldBoard* field = controller ? controller->field() : nullptr;
    if (field) {
        for (const Items::Item* piece : field->GetItems()) {
            const engine::Vector2 d = piece->transform().position().xy() - from;
            const float along = engine::Vector2::Dot(d, dir);
            // The direction has length 1, so this cross product is the piece's distance from the
            // bolt's line. For direction (1, 0) and offset (3, 0.1), along is 3 and off is 0.1,
            // which passes.
            const float off = std::abs(d.x * dir.y - d.y * dir.x);
            if (along > 0.2f && off < 0.15f && piece->destroying && along < best) best = along;
        }
    }
    if (best < 1e8f) length = best;
    engine::Random& random = engine().random().cosmetic;
    for (int i = 0; i < 5; ++i) kinks_.push_back(random.Range(-0.22f, 0.22f));
}

void LightningView::Draw(engine::DrawList& list, const engine::Graphics&) {
    // Until the first Update the length is still -1 and nothing is drawn.
    if (length <= 0 || age >= seconds) return;
    const float fade = 1 - age / seconds;
    const engine::Vector2 from = transform().position().xy();
    const float a = transform().rotation() * engine::kDeg2Rad;
    const engine::Vector2 dir{std::cos(a), std::sin(a)};
    const engine::Vector2 side{-dir.y, dir.x};
    engine::Vector2 prev = from;
    // Five kinks make six segments; the last point has no kink, so the bolt ends exactly on its
    // line.
    const int n = static_cast<int>(kinks_.size()) + 1;
    for (int i = 1; i <= n; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(n);
        const float kink = i < n ? kinks_[static_cast<std::size_t>(i - 1)] : 0.f;
        const engine::Vector2 p = from + dir * (length * f) + side * kink;
        list.Line(prev, p, 0.09f, color.WithAlpha(fade));
        prev = p;
    }
    list.FillCircle(prev, 0.22f, engine::Color::White().WithAlpha(0.7f * fade));
}

}  // namespace Zestora::Scripts::View
