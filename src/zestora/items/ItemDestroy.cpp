#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/task/Waits.h"
#include "zestora/blocks/BlockHits.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/items/ItemKind.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/LevelData.h"
#include "zestora/level/Square.h"

namespace Zestora::Scripts::Items {
namespace {

void AddScore(const Item& item, bool showScore) {
    Core::LevelManager::AddScore(item.scoreForItem);
    auto* controller = Core::LevelManager::THIS;
    if (!controller) return;
    controller->CheckStars();
    if (showScore) controller->ShowPopupScore(item.scoreForItem, item.transform().position(), item.color);
}

// The piece plays its destruction, then leaves the board.
engine::Task DestroyRoutine(Item* self, bool showScore) {
    co_await engine::Seconds(Item::kDestroySeconds);
    self->EndDestroy(true, showScore);
}

}  // namespace

// NOTE: a piece that a combination has chosen to become a special piece (`nextType` set) is
// not destroyed with the rest of its combination: it scores like them and turns into its new
// kind instead, and survives the combination that made it.
void Item::DestroyItem(bool showScore, bool /*particles*/, Item* explodedItem, bool /*explEffect*/,
                       bool ExplodeAreaDestroy) {
    if (destroying || gameObject().destroyed()) return;
    // The new special piece of a run outlives the run's own special pieces going off.
    if (SparedBy(explodedItem)) return;
    // A cage or a bottle's glass may take the hit instead; the blocks around feel it.
    if (Blocks::BlockHits::PieceHit(*this, explodedItem, ExplodeAreaDestroy)) return;
    destroyNext = false;
    if (nextType != ItemsTypes::NONE && !dontDestroyForThisCombine) {
        AddScore(*this, showScore);
        ChangeType({}, true, true);
        return;
    }
    destroying = true;
    anim.SetTrigger("destroy");
    // A special piece goes off as its destruction starts, so its effect runs while it fades.
    if (currentType != ItemsTypes::NONE) {
        if (ItemKind* kind = GetKind()) kind->OnItemDestroyed(*this, explodedItem);
    }
    if (gameObject().destroyed()) return;
    // A kind with a long destruction ends the piece itself (EndDestroy) when its effect is over.
    if (ItemKind* kind = GetKind(); kind && kind->KeepsPieceOnDestroy()) return;
    StartTask(DestroyRoutine(this, showScore));
}

Item* Item::ChooseForNextType(const std::vector<Item*>& run, Item* preferred) {
    if (preferred && preferred->currentType == ItemsTypes::NONE) return preferred;
    const auto at = std::find(run.begin(), run.end(), preferred);
    const std::size_t start = at == run.end() ? 0 : static_cast<std::size_t>(at - run.begin()) + 1;
    for (std::size_t i = 0; i < run.size(); ++i) {
        Item* piece = run[(start + i) % run.size()];
        if (piece && piece != preferred && piece->IsSimple() && !piece->destroying) return piece;
    }
    return nullptr;
}

void Item::SpareFrom(const std::vector<Item*>& pieces) {
    sparedBy_.clear();
    for (Item* piece : pieces)
        if (piece && piece != this && piece->currentType != ItemsTypes::NONE)
            sparedBy_.push_back(piece->handle<Item>());
}

bool Item::SparedBy(const Item* explodedItem) const {
    if (!explodedItem) return false;
    return std::any_of(sparedBy_.begin(), sparedBy_.end(),
                       [explodedItem](const engine::Handle<Item>& h) { return h.get() == explodedItem; });
}

void Item::EndDestroy(bool withScore, bool showScore) {
    if (gameObject().destroyed()) return;
    if (withScore) AddScore(*this, showScore);
    if (Level::FieldBoard* field = GetField(); field && field->levelData)
        field->levelData->ItemDestroyed(*this, field->fieldData.subLevel - 1);
    if (square && square->item == this) square->item = nullptr;
    square = nullptr;
    gameObject().Destroy();
}

}  // namespace Zestora::Scripts::Items
