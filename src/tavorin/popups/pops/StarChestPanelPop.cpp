/*
 * Fills the star chest window from the StarChestManager's state. InitPanel refreshes the reward
 * rows, the star text, the note and the big chest picture, and can be called again whenever that
 * state changes. Start calls it once and then sets off the chest's opening effect. Parts whose
 * handles are empty are skipped, so a window with fewer pieces still works.
 */
#include "tavorin/popups/pops/StarChestPanelPop.h"

#include <string>

#include "engine/Engine.h"
#include "tavorin/levelandstarreward/StarChestManager.h"
#include "tavorin/popups/pops/StarChestRewardSingle.h"
#include "tavorin/rewards/BoostTypeSpriteConfig.h"
#include "tavorin/rewards/RewardIconPicture.h"
#include "tavorin/rewards/StarChestLine.h"
#include "tavorin/rewards/StarChestWindowController.h"
#include "zestora/system/SoundBase.h"

namespace Tavorin::Scripts::Popups {

using LevelAndStarReward::StarChestManager;

namespace {

// The chest picture's reward line shows the first reward of the chest being filled.
void ShowNextReward(StarChestWindowController& chest, engine::Engine& engine) {
    const StarChestManager* manager = StarChestManager::THIS;
    const auto* config = manager ? manager->starChestConfig : nullptr;
    const auto* sprites = BoostTypeSpriteConfig::LoadFromResource(engine.assets());
    // The check for opened chests comes before the list is indexed, because once all are opened no
    // chest is being filled.
    if (!config || !sprites || manager->allChestsOpened()) return;
    const auto& rewards =
        config->starChestList[static_cast<std::size_t>(manager->getCurrentTargetStarIndex())].rewards;
    // A chest without rewards uses the picture configured for BoostType::None.
    const auto type = rewards.empty() ? Zestora::Scripts::Level::BoostType::None : rewards.front().type;
    for (const auto& line : chest.chestLines)
        if (StarChestLine* l = line.get())
            if (engine::GameObject* image = l->rewardImage.get())
                if (auto* picture = image->GetComponent<RewardIconPicture>())
                    picture->Set(sprites->getByEnum(type));
}

}  // namespace

void StarChestPanelPop::Start() {
    // The base class raises OnOpen here, so its handlers run before this refresh of the rows.
    TavorinPopup::Start();
    // Also right when opened without the open callback.
    InitPanel();
    if (StarChestWindowController* chest = chestPicture.get()) chest->ScaleOut(nullptr, 0.15f);
}

void StarChestPanelPop::InitPanel() {
    // Each row gets its own position in the list, so an empty handle does not shift the rows after
    // it.
    for (std::size_t i = 0; i < rewardUIList.size(); ++i)
        if (pops::StarChestRewardSingle* row = rewardUIList[i].get())
            row->Refresh(static_cast<int>(i), *this);
    const StarChestManager* manager = StarChestManager::THIS;
    // Without a manager the rows have been refreshed, but the text, note and chest picture stay as
    // the template made them.
    if (!manager) return;
    const bool opened = manager->allChestsOpened();
    // With 12 stars and a target of 20 the text reads "12 / 20"; once every chest is opened there
    // is no target and it reads "12 stars".
    if (engine::UiText* t = CurentStarText.get())
        t->text = opened ? std::to_string(manager->currentNowStar) + " stars"
                         : std::to_string(manager->currentNowStar) + " / " +
                               std::to_string(manager->currentStarTarget);
    // Set in both directions, so a repeated refresh also hides the note while chests remain.
    if (engine::GameObject* note = allOpenedNote.get()) note->SetActive(opened);
    StarChestWindowController* chest = chestPicture.get();
    if (!chest) return;
    ShowNextReward(*chest, engine());
    // With every chest opened the picture stands open.
    engine::GameObject* picture = chest->chest.get();
    if (auto* icon = picture ? picture->GetComponent<RewardIconPicture>() : nullptr; icon && opened)
        icon->Set(chest->openedChest);
}

void StarChestPanelPop::OnCloseButtonPressed() {
    Zestora::Scripts::System::SoundBase::PlayClick(engine());
    Close(false);
}

}  // namespace Tavorin::Scripts::Popups
