#include "zestora/view/BannerView.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/task/Waits.h"

namespace Zestora::Scripts::View {

float BannerView::GrowScale(float t, float grow) {
    if (grow <= 0 || t >= grow) return 1;
    const float x = engine::Clamp01(t / grow);
    // Out-back easing: overshoots by about a tenth before settling.
    constexpr float c1 = 1.70158f, c3 = c1 + 1;
    const float eased = 1 + c3 * std::pow(x - 1, 3.f) + c1 * std::pow(x - 1, 2.f);
    return 0.2f + 0.8f * eased;
}

void BannerView::OnEnable() {
    transform().localScale(engine::Vector3::one() * GrowScale(0, growSeconds));
    task_ = StartTask(Play());
}

void BannerView::OnDisable() {
    // The banner's own task hides it; it must not stop itself while it runs.
    if (!hiding_) StopTask(task_);
    transform().localScale(engine::Vector3::one());
}

engine::Task BannerView::Play() {
    float t = 0;
    while (t < growSeconds) {
        co_await engine::NextFrame{};
        t += engine().clock().unscaledDeltaTime();
        transform().localScale(engine::Vector3::one() * GrowScale(t, growSeconds));
    }
    if (showSeconds <= 0) co_return;
    co_await engine::RealSeconds(showSeconds);
    hiding_ = true;
    gameObject().SetActive(false);
    hiding_ = false;
}

}  // namespace Zestora::Scripts::View
