/*
 * Answers questions about the board of the current sub level: which squares and pieces lie in a
 * row, in a column or around a square. The position lookups go through field(), so they follow
 * `currentSubLevel` and find nothing when it has no board. Results are new vectors of plain
 * pointers that own nothing, and they differ in whether gaps are skipped or kept as null. The
 * combine manager is also handed out here and is built on first use.
 */
#include <limits>

#include "engine/Engine.h"
#include "engine/core/Collider2D.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"
#include "zestora/system/combiner/CombineManager.h"

namespace Zestora::Scripts::Core {

// Sub levels count from 1 and the list from 0, so sub level 1 reads entry 0. A number below 1 or
// past the end gives null, as does a board that is already destroyed, so callers must test the
// result.
LevelManager::FieldBoard* LevelManager::field() const {
    const int index = currentSubLevel - 1;
    if (index < 0 || index >= static_cast<int>(fieldBoards.size())) return nullptr;
    return fieldBoards[static_cast<std::size_t>(index)].get();
}

LevelManager::Square* LevelManager::GetSquare(int col, int row, bool safe) const {
    const FieldBoard* board = field();
    return board ? board->GetSquare(col, row, safe) : nullptr;
}

// Squares for which IsNone holds are left out, so the list can be shorter than the row and an
// index into it is not a column number.
std::vector<LevelManager::Square*> LevelManager::GetRowSquare(int row) const {
    std::vector<Square*> result;
    const FieldBoard* board = field();
    if (!board) return result;
    for (int col = 0; col < board->fieldData.maxCols; ++col)
        if (Square* square = GetSquare(col, row, true); square && !square->IsNone()) result.push_back(square);
    return result;
}

std::vector<LevelManager::Square*> LevelManager::GetColumnSquare(int col) const {
    std::vector<Square*> result;
    const FieldBoard* board = field();
    if (!board) return result;
    for (int row = 0; row < board->fieldData.maxRows; ++row)
        if (Square* square = GetSquare(col, row, true); square && !square->IsNone()) result.push_back(square);
    return result;
}

// Only squares that hold a piece count, in column order. Unlike GetRowSquare, it does not ask
// IsNone.
std::vector<LevelManager::Item*> LevelManager::GetRow(int row) const {
    std::vector<Item*> result;
    const FieldBoard* board = field();
    if (!board) return result;
    for (int col = 0; col < board->fieldData.maxCols; ++col)
        if (Square* square = GetSquare(col, row, true); square && square->item)
            result.push_back(square->item);
    return result;
}

std::vector<LevelManager::Item*> LevelManager::GetColumn(int col) const {
    std::vector<Item*> result;
    const FieldBoard* board = field();
    if (!board) return result;
    for (int row = 0; row < board->fieldData.maxRows; ++row)
        if (Square* square = GetSquare(col, row, true); square && square->item)
            result.push_back(square->item);
    return result;
}

// Gives nine entries, row by row, and keeps nulls for places without a square. The position in the
// list therefore tells the place: entry 4 is the given square's own column and row, entry 1 the
// same column one row before. Callers must test each entry.
std::vector<LevelManager::Square*> LevelManager::GetSquaresAroundSquare(const Square& square) const {
    std::vector<Square*> result;
    for (int row = square.row - 1; row <= square.row + 1; ++row)
        for (int col = square.col - 1; col <= square.col + 1; ++col)
            result.push_back(GetSquare(col, row, true));
    return result;
}

// Scans the same three by three block, the centre included, but drops nulls and IsNone squares, so
// positions in the list carry no meaning.
std::vector<LevelManager::Square*> LevelManager::GetSquareAround8(const Square& square) const {
    std::vector<Square*> result;
    for (int row = square.row - 1; row <= square.row + 1; ++row)
        for (int col = square.col - 1; col <= square.col + 1; ++col)
            if (Square* s = GetSquare(col, row, true); s && !s->IsNone()) result.push_back(s);
    return result;
}

std::vector<LevelManager::Item*> LevelManager::GetItemsAround8(const Square& square) const {
    // A line from the centre to each neighbour finds the piece standing there, also a piece that is
    // on its way between squares; the hit nearest to the neighbour wins.
    constexpr std::size_t kMaxHits = 3;
    std::vector<Item*> result;
    const engine::Vector2 from = square.transform().position().xy();
    for (int row = square.row - 1; row <= square.row + 1; ++row) {
        for (int col = square.col - 1; col <= square.col + 1; ++col) {
            const Square* visited = GetSquare(col, row, true);
            if (!visited) continue;
            const engine::Vector2 to = visited->transform().position().xy();
            std::vector<engine::RaycastHit2D> hits = engine().physics().LinecastAll(from, to, "Item");
            // Only the first three hits, in the order LinecastAll returns them, take part in the
            // comparison.
            if (hits.size() > kMaxHits) hits.resize(kMaxHits);
            Item* nearest = nullptr;
            float best = std::numeric_limits<float>::max();
            for (const engine::RaycastHit2D& hit : hits) {
                if (!hit.collider) continue;
                // The distance is taken to the neighbour, not to the centre. With one hit 1.0 away
                // from the neighbour and another 0.1 away, the second wins. On a tie the earlier
                // hit stays.
                const float d = engine::Vector2::Distance(hit.collider->WorldCenter(), to);
                if (d < best) {
                    best = d;
                    nearest = hit.collider->gameObject().GetComponent<Item>();
                }
            }
            // Each visited square adds at most one piece, and nothing filters repeats: a piece
            // nearest to two squares is listed twice.
            if (nearest) result.push_back(nearest);
        }
    }
    return result;
}

// The last entry is the piece of the square itself and is null when the square is empty.
std::vector<LevelManager::Item*> LevelManager::GetItemsAround9(const Square& square) const {
    std::vector<Item*> result = GetItemsAround8(square);
    result.push_back(square.item);
    return result;
}

// Created on the first call with the engine's assets and game random generator, then kept, so
// later calls share the same object and its state.
System::Combiner::CombineManager& LevelManager::CombineManager() {
    if (!combineManager)
        combineManager =
            std::make_unique<System::Combiner::CombineManager>(engine().assets(), engine().random().game);
    return *combineManager;
}

}  // namespace Zestora::Scripts::Core
