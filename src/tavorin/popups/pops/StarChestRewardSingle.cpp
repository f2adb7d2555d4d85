/*
 * Fills one row of the star chest window from the chest list and turns a click on its button into
 * a claim. Refresh stores the list position it shows in myCurrentIndex, and GetBtnOnClick pays by
 * that stored position, so a click claims the chest of the latest Refresh.
 */
#include "tavorin/popups/pops/StarChestRewardSingle.h"

#include <string>

#include "engine/Engine.h"
#include "tavorin/levelandstarreward/StarChestManager.h"
#include "tavorin/popups/pops/StarChestPanelPop.h"
#include "tavorin/rewards/BoostTypeSpriteConfig.h"
#include "zestora/system/SoundBase.h"

namespace Tavorin::Scripts::Popups::pops {

using LevelAndStarReward::StarChestManager;

void StarChestRewardSingle::Refresh(int index, StarChestPanelPop& pop) {
    _starChestPanelPop = pop.handle<StarChestPanelPop>();
    StarChestManager* manager = StarChestManager::THIS;
    engine::GameObject* row = myself.get();
    const auto* config = manager ? manager->starChestConfig : nullptr;
    // Rows count from the manager's current target: with a target of 3, row 0 shows chest 3 and
    // row 2 shows chest 5.
    myCurrentIndex = index + (manager ? manager->getCurrentTargetStarIndex() : 0);
    if (!config || myCurrentIndex >= static_cast<int>(config->starChestList.size())) {
        if (row) row->SetActive(false);
        return;
    }
    if (row) row->SetActive(true);
    const auto& chest = config->starChestList[static_cast<std::size_t>(myCurrentIndex)];
    // A chest without rewards falls back to a default RewardSingle, since front() on an empty
    // vector is undefined.
    const RewardSingle first = chest.rewards.empty() ? RewardSingle{} : chest.rewards.front();
    if (const auto* sprites = BoostTypeSpriteConfig::LoadFromResource(engine().assets()))
        if (RewardIconPicture* picture = rewardSprite.get()) picture->Set(sprites->getByEnum(first.type));
    // `manager` needs no null test here: without it `config` would be null and the method would
    // have returned above.
    if (engine::UiButton* button = GetBtn.get())
        button->interactable = index == 0 && manager->isCanGetReward();
    if (engine::UiText* t = rewardSpriteCountText.get()) t->text = "X" + std::to_string(first.count);
    if (engine::UiText* t = starCountText.get()) t->text = "X" + std::to_string(chest.star);
}

void StarChestRewardSingle::GetBtnOnClick() {
    Zestora::Scripts::System::SoundBase::PlayClick(engine());
    if (StarChestManager* manager = StarChestManager::THIS)
        manager->rewardByConfigIndex(myCurrentIndex, [pop = _starChestPanelPop] {
            // The panel is reached through a handle because it may be gone when the manager calls
            // back.
            if (StarChestPanelPop* p = pop.get()) p->InitPanel();
        });
    if (engine::UiButton* button = GetBtn.get()) button->interactable = false;
}

}  // namespace Tavorin::Scripts::Popups::pops
