/*
 * Polls the banner height each frame and moves the widget only when it changes.
 */
#include "tavorin/ads/KeepAboveBanner.h"

#include "engine/core/GameObject.h"
#include "engine/render/ui/UiRect.h"
#include "tavorin/ads/HouseAdvertScreen.h"

namespace Tavorin::Scripts::Ads {

void KeepAboveBanner::Awake() {
    if (const auto* rect = gameObject().GetComponent<engine::UiRect>()) baseY_ = rect->offset.y;
}

void KeepAboveBanner::Update() {
    const float lift = HouseAdvertScreen::BannerHeight();
    if (lift == lift_) return;
    lift_ = lift;
    // Adds to the starting offset, not the current one, so lifts never pile up: 20 becomes 104
    // under an 84-high banner, then 20 again.
    if (auto* rect = gameObject().GetComponent<engine::UiRect>()) rect->offset.y = baseY_ + lift;
}

}  // namespace Tavorin::Scripts::Ads
