#include "zestora/view/TrailView.h"

#include "engine/Engine.h"

namespace Zestora::Scripts::View {

void TrailView::Update() {
    const engine::Vector2 at = transform().position().xy();
    // A trail that has arrived stays until it removes itself; it stops being drawn once still.
    if (!tail_.empty() && engine::Vector2::Distance(tail_.front(), at) < 1e-4f) {
        still_ += engine().clock().deltaTime();
    } else {
        still_ = 0;
    }
    tail_.push_front(at);
    if (tail_.size() > kTailLength) tail_.pop_back();
}

void TrailView::Draw(engine::DrawList& list, const engine::Graphics&) {
    if (tail_.empty() || still_ > 0.15f) return;
    for (std::size_t i = tail_.size(); i-- > 1;) {
        const float f = 1 - static_cast<float>(i) / static_cast<float>(kTailLength);
        list.FillCircle(tail_[i], 0.08f + 0.16f * f, color.WithAlpha(0.6f * f));
    }
    list.FillCircle(tail_.front(), 0.26f, engine::Color::White());
}

}  // namespace Zestora::Scripts::View
