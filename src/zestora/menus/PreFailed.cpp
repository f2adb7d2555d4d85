/*
 * Runs the offer to continue a failed level and carries out the player's answer. SetFailed and
 * SetBombFailed store the variant in bombFailed and redraw, and opening the popup redraws again. A
 * paid click takes the gems and goes on to Continue, which extends the limit or resets bombs
 * before closing, while giving up only closes. In both cases the new game status is set from the
 * callback handed to Close. Amounts and cost are read from LevelManager::THIS, and widgets are
 * found by their path below the popup's root.
 */
#include "zestora/menus/PreFailed.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/ui/UiRect.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/items/itemTimeBomb.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/menus/MenuWidgets.h"

namespace Zestora::Scripts::Menus {

using Core::GameState;
using Core::InitScript;
using Core::LevelManager;

void PreFailed::SetFailed() {
    bombFailed = false;
    ShowVariant();
}

void PreFailed::SetBombFailed() {
    bombFailed = true;
    ShowVariant();
}

void PreFailed::OnOpen() {
    ShowVariant();
    // The video continue belongs to the advert layer, which shows the button when a video is ready.
    if (engine::GameObject* video = gameObject().Find("Panel/Buttons/VideoBtn")) video->SetActive(false);
}

// Checked on every update because the video button can be switched on after OnOpen has hidden it.
// While it is hidden, Continue moves down by 50 and GiveUp up by 32 to close the gap it leaves.
void PreFailed::Update() {
    engine::GameObject* buttons = gameObject().Find("Panel/Buttons");
    if (!buttons) return;
    const engine::GameObject* video = buttons->Find("VideoBtn");
    const bool withVideo = video && video->activeSelf();
    if (engine::GameObject* buy = buttons->Find("Continue"))
        if (auto* rect = buy->GetComponent<engine::UiRect>()) rect->offset = {0, withVideo ? 0.f : -50.f};
    if (engine::GameObject* giveUp = buttons->Find("GiveUp"))
        if (auto* rect = giveUp->GetComponent<engine::UiRect>()) rect->offset = {0, withVideo ? 8.f : 40.f};
}

// Writes the texts of both variants and lets the active flags decide which is seen. Without a
// level controller it falls back to 5 moves, 30 seconds and a cost of 0, so the popup can still be
// drawn. On a timed level with 30 extra seconds the badge reads "+30s".
void PreFailed::ShowVariant() {
    LevelManager* lm = LevelManager::THIS;
    const bool timed = lm && lm->levelData.limitType == Level::LIMIT::TIME;
    if (engine::GameObject* failed = gameObject().Find("Panel/Failed")) failed->SetActive(!bombFailed);
    if (engine::GameObject* bomb = gameObject().Find("Panel/BombFailed")) bomb->SetActive(bombFailed);
    if (engine::GameObject* icon = gameObject().Find("Panel/Failed/MovesIcon")) icon->SetActive(!timed);
    if (engine::GameObject* icon = gameObject().Find("Panel/Failed/TimeIcon")) icon->SetActive(timed);
    const int moves = lm ? lm->ExtraFailedMoves : 5;
    const int secs = lm ? lm->ExtraFailedSecs : 30;
    SetText(gameObject(), "Panel/Header/Title",
            bombFailed ? "Bomb Exploded!" : (timed ? "Out of Time!" : "Out of Moves!"));
    SetText(gameObject(), "Panel/Failed/Extra",
            timed ? "+" + std::to_string(secs) + "s" : "+" + std::to_string(moves));
    SetText(gameObject(), "Panel/Failed/Message",
            timed ? "Keep playing with " + std::to_string(secs) + " more seconds?"
                  : "Keep playing with " + std::to_string(moves) + " more moves?");
    // Speaks of moves even on a timed level, because Continue passes ExtraFailedMoves to
    // DefuseBombs whatever the limit is.
    SetText(gameObject(), "Panel/BombFailed/Message",
            "Defuse the bombs: " + std::to_string(moves) + " more moves on each?");
    SetText(gameObject(), "Panel/Buttons/Continue/Price/Amount", std::to_string(lm ? lm->FailedCost : 0));
    // What the video gives, which differs from the paid continue on a move-limited level.
    SetText(gameObject(), "Panel/Buttons/VideoBtn/Text",
            timed ? "Video: +" + std::to_string(secs) + "s"
                  : "Video: +" + std::to_string(kAdsExtraMoves) + " moves");
}

// Takes no payment itself: the caller must have charged the gems or shown the video first.
void PreFailed::Continue(bool isAdsContinue) {
    LevelManager* lm = LevelManager::THIS;
    if (!lm) {
        engine::Log("PreFailed: no level controller to continue");
        return;
    }
    // After a bomb the limit is left alone, since it was not what ended the level.
    if (!bombFailed) {
        const bool timed = lm->levelData.limitType == Level::LIMIT::TIME;
        // On a timed level a video gives the same seconds as a paid continue; only move-limited
        // levels tell the two apart.
        lm->AddLimit(timed ? lm->ExtraFailedSecs : (isAdsContinue ? kAdsExtraMoves : lm->ExtraFailedMoves));
    }
    // Done in both variants, so a bomb that reached zero as the moves ran out does not stay at
    // zero.
    DefuseBombs(lm->ExtraFailedMoves);
    bombFailed = false;
    // The callback looks the controller up again instead of capturing lm, which may be gone by the
    // time the popup has closed.
    Close([] {
        if (LevelManager::THIS) LevelManager::THIS->gameStatus(GameState::Playing);
    });
}

// Needs a live LevelManager, which Continue has already checked.
void PreFailed::DefuseBombs(int extra) {
    LevelManager* lm = LevelManager::THIS;
    for (const auto& ref : lm->fieldBoards) {
        Level::FieldBoard* board = ref.get();
        if (!board) continue;
        for (Items::Item* piece : board->GetItems(false, nullptr, false)) {
            auto* bomb = piece->gameObject().GetComponent<Items::itemTimeBomb>();
            // Bombs still counting keep their timer. With 5 extra moves a bomb at 0 goes to 5,
            // while one at 2 stays at 2.
            if (!bomb || bomb->timer > 0) continue;
            bomb->timer += extra;
            bomb->timerLabel = std::to_string(bomb->timer);
        }
    }
}

void PreFailed::GiveUp() {
    Close([] {
        if (LevelManager::THIS) LevelManager::THIS->gameStatus(GameState::GameOver);
    });
}

void PreFailed::BuyContinueClicked() {
    Click();
    LevelManager* lm = LevelManager::THIS;
    InitScript* wallet = InitScript::Instance;
    // The closing() test keeps a second tap during the closing from charging the gems again.
    if (!lm || !wallet || closing()) return;
    // Having exactly the cost is enough. When short, the offer stays open behind the gem shop, so
    // the player can come back and buy.
    if (InitScript::Gems < lm->FailedCost) {
        ShowGemsShop();
        return;
    }
    wallet->SpendGems(lm->FailedCost);
    lm->gameStatus(GameState::WaitAfterClose);
    Continue(false);
}

void PreFailed::GiveUpClicked() {
    Click();
    GiveUp();
}

}  // namespace Zestora::Scripts::Menus
