/*
 * Shows the level about to be played and keeps the boost choices as counts on the level
 * controller, where 0 means unchecked. Refresh rewrites the texts, target slots and boost buttons,
 * while a boost click changes one count and redraws just the buttons. Play first lets the pre-play
 * offer step in, and otherwise starts the level after the closing animation. Without a controller
 * the menu still draws, but no boost can be checked.
 */
#include "zestora/menus/MenuPlay.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "zestora/core/GUIUtils.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/menus/BoostShop.h"
#include "zestora/menus/MenuWidgets.h"
#include "zestora/view/TargetIcon.h"

namespace Zestora::Scripts::Menus {

using Core::InitScript;
using Core::LevelManager;
using Level::BoostType;

namespace {

// Reading and writing a choice both go through this mapping, so they cannot disagree about the
// field. Types that are not offered before a level give null, which callers must test for.
int* CountField(LevelManager& lm, BoostType type) {
    switch (type) {
        case BoostType::Packages:
            return &lm.BoostPackage;
        case BoostType::MulticolorCandy:
            return &lm.BoostColorfullBomb;
        case BoostType::Stripes:
            return &lm.BoostStriped;
        case BoostType::Marmalade:
            return &lm.BoostMarmalade;
        default:
            return nullptr;
    }
}

// The count a target starts with: what the level file sets, or for a target counted from the
// board (its file count is 0) what the board holds.
int StartCount(Level::TargetCounter target) {
    if (target.targetLevel.setCount == Level::SetCount::FromLevel) return target.GetCount(false);
    // With a file count of 0 and board counts of 3, 4 and 5 the result is 12; a file count of 20
    // stays 20 and the board is not summed.
    int count = target.count;
    if (count <= 0)
        for (int c : target.targetLevel.counts) count += c;
    return count;
}

}  // namespace

// BoostClicked stores this number as the checked state, so it must stay above 0 or IsChecked would
// report the choice as unchecked.
int MenuPlay::CheckedCount(BoostType type) {
    return type == BoostType::Packages || type == BoostType::Stripes ? 2 : 1;
}

bool MenuPlay::IsChecked(BoostType type) {
    const int* count = LevelManager::THIS ? CountField(*LevelManager::THIS, type) : nullptr;
    return count && *count > 0;
}

void MenuPlay::OnOpen() {
    if (LevelManager* lm = LevelManager::THIS) {
        lm->BoostColorfullBomb = 0;
        lm->BoostPackage = 0;
        lm->BoostStriped = 0;
    }
    Refresh();
}

void MenuPlay::Refresh() {
    LevelManager* lm = LevelManager::THIS;
    const int level = lm ? lm->currentLevel : engine().prefs().GetInt(Core::PrefKeys::OpenLevel, 1);
    SetText(gameObject(), "Panel/Header/Title", "Level " + std::to_string(level));
    if (lm) {
        SetText(gameObject(), "Panel/Stars/Score1", std::to_string(lm->levelData.star1));
        SetText(gameObject(), "Panel/Stars/Score2", std::to_string(lm->levelData.star2));
        SetText(gameObject(), "Panel/Stars/Score3", std::to_string(lm->levelData.star3));
        const bool timed = lm->levelData.limitType == Level::LIMIT::TIME;
        SetText(
            gameObject(), "Panel/Limit",
            std::to_string(lm->levelData.Limit()) + (timed ? " seconds" : " moves") + " to reach the goals");
    }
    SetText(gameObject(), "Panel/Lives/Count", std::to_string(InitScript::lifes()));
    RefreshTargets();
    RefreshBoosts();
}

void MenuPlay::RefreshTargets() {
    engine::GameObject* row = gameObject().Find("Panel/Targets");
    if (!row) return;
    std::vector<Level::TargetCounter> targets;
    if (LevelManager::THIS) targets = LevelManager::THIS->levelData.TargetCounters;
    // Targets past the last slot are not shown: six targets fill four slots.
    const int shown = std::min(kTargetSlots, static_cast<int>(targets.size()));
    const float spacing = 104;
    for (int i = 0; i < kTargetSlots; ++i) {
        engine::GameObject* slot = row->Find("Target" + std::to_string(i + 1));
        if (!slot) continue;
        slot->SetActive(i < shown);
        if (i >= shown) continue;
        // Centres the visible slots on the row: three sit at -104, 0 and 104, two at -52 and 52.
        if (auto* rect = slot->GetComponent<engine::UiRect>())
            rect->offset = {(static_cast<float>(i) - static_cast<float>(shown - 1) / 2.f) * spacing, 0};
        Level::TargetCounter& target = targets[static_cast<std::size_t>(i)];
        SetText(*slot, "Count", std::to_string(StartCount(target)));
        // Refresh can run many times on the same slots, so the previous chip goes before a new one
        // is made; otherwise they would pile up.
        if (engine::GameObject* chip = slot->Find("Chip")) chip->Destroy();
        const Level::TargetLevel& def = target.targetLevel;
        const engine::UiPlace place{{0.5f, 1}, {58, 58}, {0, -4}};
        // The same picture as on the board; plain pieces of any colour get the gold ring.
        if (View::TargetIcon::HasPicture(def))
            View::TargetIcon::Create(*slot, "Chip", place, def);
        else
            CreateTargetChip(*slot, "Chip", place, -1).raycastTarget = false;
    }
    SetText(gameObject(), "Panel/NoTargets", shown == 0 ? "Score as much as you can!" : "");
}

void MenuPlay::RefreshBoosts() {
    for (BoostType type : kPreBoosts) {
        engine::GameObject* button =
            gameObject().Find(std::string("Panel/Boosts/") + std::string(Level::BoostTypeName(type)));
        if (!button) continue;
        const int owned = InitScript::Instance ? InitScript::Instance->BoostCount(type) : 0;
        const bool checked = IsChecked(type);
        // The plus sign marks a boost with none in the wallet, where a click on the unchecked
        // choice leads to the shop.
        SetText(*button, "Badge/Count", owned > 0 ? std::to_string(owned) : "+");
        if (engine::GameObject* check = button->Find("Check")) check->SetActive(checked);
        if (auto* tile = button->GetComponent<engine::UiImage>())
            tile->outlineColor = checked ? MenuLook::kGreen : MenuLook::kCardEdge;
    }
}

// The checked case comes first, so a choice can be undone even when none is owned. Checking only
// sets the controller's count and takes nothing from the wallet here: with 3 Stripes owned, two
// clicks move the count from 0 to 2 and back to 0.
void MenuPlay::BoostClicked(BoostType type) {
    Click();
    LevelManager* lm = LevelManager::THIS;
    int* count = lm ? CountField(*lm, type) : nullptr;
    if (!count) return;
    if (*count > 0) {
        *count = 0;
    } else if (InitScript::Instance && InitScript::Instance->BoostCount(type) > 0) {
        *count = CheckedCount(type);
    } else if (BoostShop::THIS) {
        BoostShop::THIS->Open(type);
    } else {
        engine::Log("MenuPlay: no boost shop to sell " + std::string(Level::BoostTypeName(type)));
    }
    RefreshBoosts();
}

void MenuPlay::PlayClicked() {
    Click();
    // The hook is tested first because calling an empty std::function throws. When the offer
    // opens, this menu closes with no follow-up, so the level does not start from here.
    if (PrePlayOffer && PrePlayOffer(engine())) {
        Close();
        return;
    }
    Close([] { Core::GUIUtils::StartGame(false); });
}

void MenuPlay::CloseClicked() {
    Click();
    Close();
}

}  // namespace Zestora::Scripts::Menus
