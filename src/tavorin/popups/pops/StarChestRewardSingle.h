#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/render/ui/UiButton.h"
#include "engine/render/ui/UiText.h"
#include "tavorin/rewards/RewardIconPicture.h"

namespace Tavorin::Scripts::Popups {
class StarChestPanelPop;
}

namespace Tavorin::Scripts::Popups::pops {

// One row of the star chest window: a chest's first reward, its amount and its threshold.
class StarChestRewardSingle : public engine::Component {
public:
    engine::Handle<engine::GameObject> myself;
    engine::Handle<RewardIconPicture> rewardSprite;
    engine::Handle<engine::UiText> rewardSpriteCountText, starCountText;
    engine::Handle<engine::UiButton> GetBtn;
    int myCurrentIndex = 0;
    engine::Handle<StarChestPanelPop> _starChestPanelPop;

    // Shows the chest `index` rows after the one being filled; hidden past the last chest.
    void Refresh(int index, StarChestPanelPop& pop);
    void GetBtnOnClick();
};

}  // namespace Tavorin::Scripts::Popups::pops
