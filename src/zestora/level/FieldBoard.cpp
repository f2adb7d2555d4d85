/*
 * Builds the live squares of a field from its cell definitions and answers questions about the
 * squares and their pieces. CreateSquares works in three passes: it makes the child objects, links
 * each fed square to its entry, then records the chain of squares that follows each entry. Both
 * squaresArray and the cell list use the same row-major index, and the passes and GetSquare rely
 * on that. The queries read pieces through each square's item, while pieces_ is a separate list
 * that also holds pieces without a square.
 */
#include "zestora/level/FieldBoard.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Collider2D.h"
#include "engine/core/Scene.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/Square.h"

namespace Zestora::Scripts::Level {

using Items::Item;
using Items::ItemsTypes;

void FieldBoard::Awake() {
    if (!pivot) pivot = gameObject().handle();
}

void FieldBoard::OnDestroy() {
    squaresArray.clear();
}

void FieldBoard::CreateSquares() {
    for (Square* s : squaresArray)
        if (s) s->gameObject().Destroy();
    squaresArray.clear();
    const int rows = std::max(0, fieldData.maxRows);
    const int cols = std::max(0, fieldData.maxCols);
    // A short list is padded with default cells and a long one is cut, so GetCell below finds a
    // cell for every position and its result can be dereferenced.
    fieldData.levelSquares.resize(static_cast<std::size_t>(rows * cols));
    squaresArray.assign(fieldData.levelSquares.size(), nullptr);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const SquareBlocks& cell = *fieldData.GetCell(c, r);
            auto& object = gameObject().scene().CreateObject(
                "Square " + std::to_string(c) + "," + std::to_string(r), &transform());
            object.transform().localPosition(CellPosition(c, r));
            auto& square = object.AddComponent<Square>();
            square.row = r;
            square.col = c;
            square.field = this;
            square.direction = cell.direction;
            square.isEnterPoint = cell.isEnterSquare && !cell.IsNone();
            square.directionRestriction = cell.walls;
            square.SetType(cell.block, cell.blockLayer, cell.obstacle, cell.obstacleLayer);
            // Presses on a square (aimed boosts) find it by this box on the "Default" layer.
            if (!square.IsNone()) engine::Collider2D::Box(object, {SquareWidth(), SquareWidth()});
            squaresArray[static_cast<std::size_t>(fieldData.Index(c, r))] = &square;
        }
    }
    // Linking waits until all squares exist, since an entry can come later in the array than a
    // square it feeds, for example when pieces fall upwards.
    const std::vector<int> fedBy = fieldData.FeedingEntries();
    for (std::size_t i = 0; i < squaresArray.size(); ++i) {
        Square* s = squaresArray[i];
        if (fedBy[i] < 0 || s->IsNone()) continue;
        s->enterSquare = squaresArray[static_cast<std::size_t>(fedBy[i])];
        s->linkedEnterSquare = true;
    }
    // Each entry's chain of squares, in falling order.
    for (Square* entry : squaresArray) {
        if (!entry->isEnterPoint || entry->enterSquare != entry) continue;
        std::vector<Square*> group;
        // The walk ends at a square fed by another entry. The size limit stops it when directions
        // lead back in a circle.
        for (Square* s = entry; s && s->enterSquare == entry && group.size() < squaresArray.size();
             s = s->GetNextSquare()) {
            group.push_back(s);
        }
        for (std::size_t k = 0; k < group.size(); ++k) {
            group[k]->squaresGroup = group;
            group[k]->orderInSequence = static_cast<int>(k);
        }
    }
}

Square* FieldBoard::GetSquare(int col, int row, bool safe) const {
    const int rows = fieldData.maxRows;
    const int cols = fieldData.maxCols;
    // An empty field returns here because std::clamp needs an upper bound that is not below the
    // lower one.
    if (rows <= 0 || cols <= 0) return nullptr;
    if (safe) {
        // On a 9 × 9 field, column -1 and row 9 become column 0 and row 8, which is index 72.
        row = std::clamp(row, 0, rows - 1);
        col = std::clamp(col, 0, cols - 1);
    } else if (row < 0 || row >= rows || col < 0 || col >= cols) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(row * cols + col);
    return index < squaresArray.size() ? squaresArray[index] : nullptr;
}

engine::Vector2 FieldBoard::GetPosition() const {
    if (engine::GameObject* p = pivot.get()) return p->transform().position().xy();
    return {0, 0};
}

std::vector<Item*> FieldBoard::GetItems(bool onlySimple, const std::vector<Item*>* exceptItems,
                                        bool nonDestroying) const {
    std::vector<Item*> result;
    for (Square* s : squaresArray) {
        Item* item = s ? s->item : nullptr;
        if (!item) continue;
        if (exceptItems && std::find(exceptItems->begin(), exceptItems->end(), item) != exceptItems->end())
            continue;
        if (onlySimple && !item->IsSimple()) continue;
        if (nonDestroying && item->destroying) continue;
        result.push_back(item);
    }
    return result;
}

std::vector<Item*> FieldBoard::GetRandomItems(int count) {
    std::vector<Item*> candidates = GetItems(true, nullptr, true);
    std::vector<Item*> result;
    // The loop below runs until it has this many distinct pieces, so a larger number would never
    // end it: 8 wanted from 5 candidates becomes 5, and a negative count becomes 0.
    const auto wanted = static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(candidates.size())));
    auto& random = engine().random().game;
    while (result.size() < wanted) {
        if (candidates.empty()) return candidates;
        Item* pick =
            candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
        if (std::find(result.begin(), result.end(), pick) == result.end()) result.push_back(pick);
    }
    return result;
}

std::vector<Square*> FieldBoard::GetEmptySquares() const {
    std::vector<Square*> result;
    for (Square* s : squaresArray) {
        // A caged square takes no piece in, and nothing falls past a cage above.
        if (!s || !s->CanGoInto() || s->item || s->IsHaveSolidAbove()) continue;
        // A square no entry feeds is left out: FieldGravity::IsStill needs this list to be empty,
        // and such a square could keep the field from ever counting as still.
        if (!s->linkedEnterSquare || !s->enterSquare || !s->enterSquare->isEnterPoint) continue;
        result.push_back(s);
    }
    return result;
}

std::vector<Item*> FieldBoard::GetAllExtaItems() const {
    std::vector<Item*> result;
    for (Square* s : squaresArray) {
        Item* item = s ? s->item : nullptr;
        if (item && item->currentType != ItemsTypes::NONE && item->Combinable) result.push_back(item);
    }
    return result;
}

void FieldBoard::UnlistPiece(const Item& piece) {
    const auto it = std::find(pieces_.begin(), pieces_.end(), &piece);
    // Erasing keeps the others in the order they were made; a piece that is not listed changes
    // nothing.
    if (it != pieces_.end()) pieces_.erase(it);
}

engine::Vector3 FieldBoard::CellPosition(int col, int row) const {
    const float w = SquareWidth();
    // With a width of 1.2, column 2 and row 3 give (2.4, -3.6, 0).
    return {static_cast<float>(col) * w, -static_cast<float>(row) * w, 0};
}

float FieldBoard::SquareWidth() {
    auto* controller = Core::LevelManager::THIS;
    return controller ? controller->squareWidth : 1.2f;
}

}  // namespace Zestora::Scripts::Level
