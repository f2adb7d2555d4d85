#pragma once
#include <optional>
#include <vector>

#include "zestora/level/SquareBlocks.h"

namespace Zestora::Scripts::Level {

// One field's definition. `levelSquares` holds maxRows × maxCols cells, row-major
// (index = row × maxCols + col).
struct FieldData {
    int subLevel = 1;
    int maxRows = 9;
    int maxCols = 9;
    bool noRegenLevel = false;
    std::vector<SquareBlocks> levelSquares;
    int row = 0;
    int bombTimer = 0;
    int layers = 1;

    [[nodiscard]] bool InBounds(int col, int row) const {
        return col >= 0 && row >= 0 && col < maxCols && row < maxRows;
    }
    [[nodiscard]] int Index(int col, int row) const { return row * maxCols + col; }
    // The cell definition, or null outside the grid.
    [[nodiscard]] const SquareBlocks* GetCell(int col, int row) const;
    [[nodiscard]] SquareBlocks* GetCell(int col, int row);

    // Where a piece on (col, row) falls next: the first cell of the field along the cell's
    // direction, crossing NONE cells; nullopt at the edge or behind a wall. Same rule as
    // Square::GetNextSquare.
    [[nodiscard]] std::optional<int> NextCellIndex(int col, int row) const;
    // For every cell the index of the entry cell whose pieces reach it by falling, or -1 (also for
    // NONE and solid cells). A cell is fed when it is an entry or a fed, passable cell falls into it.
    [[nodiscard]] std::vector<int> FeedingEntries() const;
    // When no cell is marked as an entry, marks the topmost cell of every column (first cell of the
    // field from row 0) so a plain board needs no marks.
    void MarkDefaultEntries();
};

}  // namespace Zestora::Scripts::Level
