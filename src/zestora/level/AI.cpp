#include "zestora/level/AI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/task/Waits.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"

namespace Zestora::Scripts::Level {

using Core::GameState;
using Core::LevelManager;
using Items::Item;
using Items::ItemsTypes;

namespace {

bool InPlay() {
    const LevelManager* lm = LevelManager::THIS;
    return lm && (lm->gameStatus() == GameState::Playing || lm->gameStatus() == GameState::Tutorial);
}

bool InputLocked() {
    return LevelManager::THIS && LevelManager::THIS->DragBlocked();
}

// The player may move on a board that has come to rest.
bool InputFree() {
    return InPlay() && !LevelManager::THIS->DragBlocked() && !LevelManager::THIS->findMatchesStarted;
}

bool AnyPieceFalling(const FieldBoard& field) {
    const std::vector<Item*> pieces = field.GetItems(false, nullptr, true);
    return std::any_of(pieces.begin(), pieces.end(), [](const Item* p) { return p->falling; });
}

}  // namespace

void AI::StartSearch() {
    StartTask(CheckPossibleCombines());
}

engine::Task AI::CheckPossibleCombines() {
    const int cycle = ++searchCycles_;
    co_await engine::Seconds(1.0f);
    allowShowTip = true;
    if (FieldBoard* field = LevelManager::THIS ? LevelManager::THIS->field() : nullptr) {
        maxRow = field->maxRows();
        maxCol = field->maxCols();
    }
    gotTip = false;
    co_await engine::Until([] { return InPlay(); });
    // NOTE: the lock's release task may free the input while a resolution loop still cascades;
    // a move found on that moving board is stale when it is shown or made, so nothing is searched
    // while the input is locked. Only a resolution loop starts a search when it ends: a swap that
    // glides back, a boost or a closed popup frees the input without one, and a board without a
    // move would then never be shuffled. So the cycle waits for the input instead and starts the
    // next one itself, unless another search has started meanwhile.
    if (InputLocked() || LevelManager::THIS->findMatchesStarted) {
        co_await engine::Until([this, cycle] { return cycle != searchCycles_ || InputFree(); });
        if (cycle == searchCycles_) StartSearch();
        co_return;
    }
    LevelManager& lm = *LevelManager::THIS;
    _debugSettings = &lm.DebugSettings;
    FieldBoard* field = lm.field();
    if (!field) {
        engine::Log("AI: no active field, search skipped");
        co_return;
    }
    // A found move ends the cycle: the hint task starts the next one.
    if (FindMove(*field) || (!gotTip && FindColourBombMove(*field))) {
        showTip(currentPreCombine);
        co_return;
    }
    // NOTE: the autoplay's search may leave colours out to find a different move, so its miss
    // proves nothing; a complete miss does, and without the regeneration an autoplayed game
    // would wait forever on a board without a move.
    const bool provenEmpty = !AutoplayOn() || !skippedColours_;
    if (!lm.DragBlocked() && !AnyPieceFalling(*field) && !gotTip && provenEmpty) lm.NoMatches();
    co_await engine::NextFrame{};
    if (InputLocked()) co_await engine::Seconds(2.0f);
    StartSearch();
}

void AI::showTip(std::vector<Item*> nextMoveItems) {
    StartTask(showTipCor(std::move(nextMoveItems)));
}

engine::Task AI::showTipCor(std::vector<Item*> pieces) {
    gotTip = true;
    changeTipAI = false;
    // At most one hint shows at a time.
    if (corCount >= 1) co_return;
    if (InputLocked() && !allowShowTip) co_return;
    ++corCount;
    std::vector<engine::Handle<Item>> shown;
    for (Item* p : pieces) shown.push_back(p ? p->handle<Item>() : engine::Handle<Item>{});
    tipID = LevelManager::THIS ? LevelManager::THIS->MoveID() : 0;
    co_await engine::Seconds(1.0f);
    const LevelManager* lm = LevelManager::THIS;
    const bool movedSince = lm && lm->MoveID() != tipID;
    const bool gone =
        std::any_of(shown.begin(), shown.end(), [](const engine::Handle<Item>& p) { return !p; });
    if ((InputLocked() && !allowShowTip && movedSince) || gone) {
        --corCount;
        co_return;
    }
    for (const auto& p : shown) {
        p->anim.SetBool("package_idle", false);
        p->anim.SetTrigger("tip");
    }
    co_await engine::NextFrame{};
    --corCount;
    StartSearch();
    lm = LevelManager::THIS;
    if (!lm || lm->gameStatus() != GameState::Playing || !lm->DebugSettings.AI || pieces.empty()) co_return;
    Item* mover = tipItem.get();
    if (mover && !mover->destroying && mover->gameObject().activeInHierarchy() && !lm->findMatchesStarted &&
        !lm->DragBlocked())
        MakeMove(*mover, -vDirection);
    co_await engine::Seconds(1.0f);
    changeTipAI = allowShowTip;
}

void AI::MakeMove(Item& piece, engine::Vector3 delta) {
    piece.SwitchDirection(delta);
}

bool AI::AutoplayOn() const {
    if (_debugSettings) return _debugSettings->AI;
    return LevelManager::THIS && LevelManager::THIS->DebugSettings.AI;
}

std::vector<Item*> AI::GetMarmaladeCombines() {
    LevelManager* lm = LevelManager::THIS;
    FieldBoard* field = lm ? lm->field() : nullptr;
    if (!field || !lm->enableMarmalade()) return {};
    const auto counts = [](const Item* p, int colour) {
        return p && p->Combinable && !p->destroying && !p->falling && p->color == colour &&
               p->currentType != ItemsTypes::MULTICOLOR && p->currentType != ItemsTypes::INGREDIENT;
    };
    for (int row = 0; row + 1 < field->maxRows(); ++row) {
        for (int col = 0; col + 1 < field->maxCols(); ++col) {
            Square* topLeft = field->GetSquare(col, row, false);
            if (!topLeft || !topLeft->item) continue;
            Square* topRight = topLeft->GetOpenNeighbour({1, 0});
            Square* bottomLeft = topLeft->GetOpenNeighbour({0, -1});
            Square* bottomRight = topRight ? topRight->GetOpenNeighbour({0, -1}) : nullptr;
            if (!bottomLeft || !bottomRight || bottomLeft->GetOpenNeighbour({1, 0}) != bottomRight) continue;
            const int colour = topLeft->item->color;
            std::vector<Item*> block{topLeft->item, topRight->item, bottomLeft->item, bottomRight->item};
            if (std::all_of(block.begin(), block.end(), [&](const Item* p) { return counts(p, colour); }))
                return block;
        }
    }
    return {};
}

}  // namespace Zestora::Scripts::Level
