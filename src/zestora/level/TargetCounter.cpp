#include "zestora/level/TargetCounter.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/FieldData.h"
#include "zestora/level/Square.h"

namespace Zestora::Scripts::Level {
namespace {

using Items::Item;

int ActiveFieldIndex() {
    const auto* controller = Core::LevelManager::THIS;
    return controller ? controller->levelData.currentSublevelIndex : 0;
}

bool PieceMatches(const TargetLevel& t, int color, Items::ItemsTypes kind) {
    if (t.CountsBlocks()) return false;
    return (t.color < 0 || color == t.color) && kind == t.itemType;
}

bool HasJelly(const Square& s) {
    return std::any_of(s.subSquares.begin(), s.subSquares.end(),
                       [](const Square* sub) { return sub && sub->type == SquareTypes::JellyBlock; });
}

// The piece kind a source square under a plain piece turns it into (NONE for other squares).
Items::ItemsTypes SourceKind(SquareTypes block) {
    if (block == SquareTypes::SpiralBlock) return Items::ItemsTypes::SPIRAL;
    if (block == SquareTypes::ShuiPingZi) return Items::ItemsTypes::ShuiPingZi;
    return Items::ItemsTypes::NONE;
}

int CountOnBoard(const TargetLevel& t, const FieldBoard& board) {
    int n = 0;
    for (const Square* s : board.squaresArray) {
        if (!s) continue;
        if (t.collectingAction == CollectingTypes::Spread) {
            // Squares that can hold a piece and have no jelly yet.
            n += s->IsFree() && !HasJelly(*s) ? 1 : 0;
        } else if (t.CountsBlocks()) {
            n += static_cast<int>(
                std::count_if(s->subSquares.begin(), s->subSquares.end(),
                              [&t](const Square* sub) { return sub && sub->type == t.squareType; }));
        } else if (const Item* item = s->item; item && PieceMatches(t, item->color, item->currentType)) {
            ++n;
        }
    }
    return n;
}

int CountInDefinition(const TargetLevel& t, const FieldData& field) {
    int n = 0;
    for (const SquareBlocks& cell : field.levelSquares) {
        if (cell.IsNone()) continue;
        if (t.collectingAction == CollectingTypes::Spread) {
            n += cell.HoldsPiece() && cell.block != SquareTypes::JellyBlock ? 1 : 0;
        } else if (t.CountsBlocks()) {
            n += (cell.block == t.squareType ? 1 : 0) + (cell.obstacle == t.squareType ? 1 : 0);
        } else if (cell.HasFixedPiece() && cell.HoldsPiece() &&
                   PieceMatches(t, cell.itemColor, cell.itemType)) {
            ++n;
        } else if (cell.HoldsPiece() && cell.itemType == Items::ItemsTypes::NONE &&
                   SourceKind(cell.block) != Items::ItemsTypes::NONE &&
                   PieceMatches(t, -1, SourceKind(cell.block)) && t.color < 0) {
            ++n;  // the source turns its piece into one when the level loads
        }
    }
    return n;
}

// Adds `i` to the total and to field `fieldIndex`, neither below 0. The win check runs when the
// total reaches 0 outside a turn (a turn checks at its end anyway).
void Change(TargetCounter& t, int i, int fieldIndex) {
    const int before = t.count;
    t.count = std::max(0, t.count + i);
    if (fieldIndex >= 0 && fieldIndex < static_cast<int>(t.fieldCounts.size())) {
        int& field = t.fieldCounts[static_cast<std::size_t>(fieldIndex)];
        field = std::max(0, field + i);
    }
    auto* controller = Core::LevelManager::THIS;
    if (before > 0 && t.count == 0 && controller && !controller->DragBlocked()) controller->CheckWinLose();
}

}  // namespace

TargetCounter::TargetCounter(TargetLevel definition)
    : targetLevel(std::move(definition)),
      collectingAction(targetLevel.collectingAction),
      NotFinishUntilMoveOut(targetLevel.NotFinishUntilMoveOut),
      fieldCounts(targetLevel.counts) {
    for (int& c : fieldCounts) c = std::max(0, c);
    count = std::accumulate(fieldCounts.begin(), fieldCounts.end(), 0);
}

// Counts given by the level designer only change as pieces are collected; counts taken from the
// level are the pieces or blocks still there: on the built fields of the controller, and in the
// definitions of fields not built yet.
int TargetCounter::GetCount(bool game) {
    const auto* controller = Core::LevelManager::THIS;
    if (targetLevel.setCount == SetCount::FromLevel && controller) {
        const auto& fields = controller->levelData.fields;
        fieldCounts.assign(fields.size(), 0);
        for (std::size_t f = 0; f < fields.size(); ++f) {
            const FieldBoard* board =
                f < controller->fieldBoards.size() ? controller->fieldBoards[f].get() : nullptr;
            fieldCounts[f] = board && !board->squaresArray.empty()
                                 ? CountOnBoard(targetLevel, *board)
                                 : CountInDefinition(targetLevel, fields[f]);
        }
        count = std::accumulate(fieldCounts.begin(), fieldCounts.end(), 0);
    }
    return game ? FieldCount(ActiveFieldIndex()) : count;
}

bool TargetCounter::IsTotalTargetReached() const {
    return count <= 0;
}

bool TargetCounter::IsTargetReachedSublevel() const {
    return FieldCount(ActiveFieldIndex()) <= 0;
}

void TargetCounter::changeCount(int i) {
    Change(*this, i, ActiveFieldIndex());
}

// NOTE: counts taken from the level are recounted from the board, so a piece that joins the board
// or changes its colour needs no bookkeeping of its own.
void TargetCounter::RegisterItem(Items::Item& /*item*/) {}

bool TargetCounter::Counts(const Items::Item& item) const {
    return PieceMatches(targetLevel, item.color, item.currentType);
}

bool TargetCounter::CountsBlock(SquareTypes type) const {
    return targetLevel.CountsBlocks() && type == targetLevel.squareType;
}

void TargetCounter::Collect(int fieldIndex) {
    if (FieldCount(fieldIndex) <= 0) return;
    Change(*this, -1, fieldIndex);
}

int TargetCounter::FieldCount(int fieldIndex) const {
    if (fieldCounts.empty()) return count;
    if (fieldIndex < 0 || fieldIndex >= static_cast<int>(fieldCounts.size())) return 0;
    return fieldCounts[static_cast<std::size_t>(fieldIndex)];
}

}  // namespace Zestora::Scripts::Level
