#pragma once
#include "engine/core/Component.h"

namespace Tavorin::Scripts::Ads {

// Keeps a widget anchored at the bottom of the screen clear of the banner: while one shows, the
// widget sits the banner's height higher.
class KeepAboveBanner : public engine::Component {
public:
    void Awake() override;
    void Update() override;

private:
    float baseY_ = 0;
    float lift_ = 0;
};

}  // namespace Tavorin::Scripts::Ads
