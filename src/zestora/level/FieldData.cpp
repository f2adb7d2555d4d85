/*
 * Works out how pieces fall through a field from its cell definitions alone. NextCellIndex finds a
 * single falling step, and FeedingEntries repeats it from every passable entry to learn which one
 * supplies each cell. A board without marked entries needs MarkDefaultEntries first, or no cell
 * counts as fed. Directions and walls are vectors with y up while rows count down, so y is negated
 * when it is turned into a row step.
 */
#include "zestora/level/FieldData.h"

#include <cmath>
#include <deque>

namespace Zestora::Scripts::Level {
namespace {

bool SameSide(engine::Vector2 a, int dc, int dr) {
    return std::lround(a.x) == dc && -std::lround(a.y) == dr;
}

bool HasWall(const SquareBlocks& cell, int dc, int dr) {
    for (const auto& w : cell.walls)
        if (SameSide(w, dc, dr)) return true;
    return false;
}

// Pieces pass through a cell unless it is outside the field or filled by a block that never goes.
bool Passable(const SquareBlocks& cell) {
    return !cell.IsNone() && cell.obstacle != SquareTypes::UndestrBlock &&
           cell.block != SquareTypes::UndestrBlock;
}

}  // namespace

const SquareBlocks* FieldData::GetCell(int col, int r) const {
    if (!InBounds(col, r)) return nullptr;
    const auto i = static_cast<std::size_t>(Index(col, r));
    return i < levelSquares.size() ? &levelSquares[i] : nullptr;
}

SquareBlocks* FieldData::GetCell(int col, int r) {
    return const_cast<SquareBlocks*>(static_cast<const FieldData*>(this)->GetCell(col, r));
}

std::optional<int> FieldData::NextCellIndex(int col, int r) const {
    const SquareBlocks* cell = GetCell(col, r);
    if (!cell) return std::nullopt;
    const int dc = static_cast<int>(std::lround(cell->direction.x));
    const int dr = -static_cast<int>(std::lround(cell->direction.y));
    // A zero step would keep the loop below on the same cell forever.
    if ((dc == 0 && dr == 0) || HasWall(*cell, dc, dr)) return std::nullopt;
    for (int c = col + dc, rr = r + dr; InBounds(c, rr); c += dc, rr += dr) {
        const SquareBlocks* next = GetCell(c, rr);
        if (!next || next->IsNone()) continue;
        // A wall on the near side of the receiving cell blocks as well; walls of the NONE cells
        // crossed are not looked at.
        if (HasWall(*next, -dc, -dr)) return std::nullopt;
        return Index(c, rr);
    }
    return std::nullopt;
}

std::vector<int> FieldData::FeedingEntries() const {
    const int n = maxRows * maxCols;
    std::vector<int> fedBy(n > 0 ? static_cast<std::size_t>(n) : 0, -1);
    if (n <= 0 || levelSquares.size() != static_cast<std::size_t>(n)) return fedBy;
    std::deque<int> open;
    for (int i = 0; i < n; ++i) {
        if (levelSquares[i].isEnterSquare && Passable(levelSquares[i])) {
            fedBy[i] = i;
            open.push_back(i);
        }
    }
    // The search spreads one step at a time from all entries. A cell keeps the first entry that
    // reaches it and is queued once, so circular directions end too.
    while (!open.empty()) {
        const int i = open.front();
        open.pop_front();
        const auto next = NextCellIndex(i % maxCols, i / maxCols);
        if (!next || fedBy[*next] >= 0 || !Passable(levelSquares[*next])) continue;
        fedBy[*next] = fedBy[i];
        open.push_back(*next);
    }
    return fedBy;
}

void FieldData::MarkDefaultEntries() {
    // One marked cell anywhere, even a NONE cell, leaves the board as it is.
    for (const auto& cell : levelSquares)
        if (cell.isEnterSquare) return;
    for (int c = 0; c < maxCols; ++c) {
        for (int r = 0; r < maxRows; ++r) {
            SquareBlocks* cell = GetCell(c, r);
            if (cell && !cell->IsNone()) {
                cell->isEnterSquare = true;
                break;
            }
        }
    }
}

}  // namespace Zestora::Scripts::Level
