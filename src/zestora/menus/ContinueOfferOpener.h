#pragma once
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "zestora/core/IContinueOffer.h"

namespace Zestora::Scripts::Menus {

// Opens the continue offer (the registry's PreFailed) half a second after a failed level, for a
// game without an advert layer: the paid continue and give-up only, the video button hidden.
// It serves only when no other continue offer has registered first.
class ContinueOfferOpener : public engine::Component, public Core::IContinueOffer {
public:
    static constexpr float kDelaySeconds = 0.5f;

    ~ContinueOfferOpener() override;
    void Awake() override;
    void ShowPanel() override;

private:
    engine::TweenHandle delay_;
};

}  // namespace Zestora::Scripts::Menus
