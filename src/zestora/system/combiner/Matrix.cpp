/*
 * Stores a five by five shape in the low 25 bits of a mask and derives its size and anchor from
 * it. FromRows and Rotated build a mask, then Trim it to the top-left corner so that equal shapes
 * have equal masks wherever they were drawn. FromMask leaves the position alone. Each change of
 * the mask ends in Measure, but the `matrix` list is refreshed only by FillTemplates, which has to
 * be called again after a change.
 */
#include "zestora/system/combiner/Matrix.h"

#include <algorithm>
#include <bit>

namespace Zestora::Scripts::System::Combiner {

namespace {

// The range check is needed because bits of neighbouring rows touch: column -1 of row 1 would be
// bit 4, the last cell of row 0.
bool Filled(Matrix::Mask cells, int col, int row) {
    if (col < 0 || row < 0 || col >= Matrix::kSize || row >= Matrix::kSize) return false;
    return (cells & Matrix::Bit(col, row)) != 0;
}

}  // namespace

std::optional<Matrix> Matrix::FromRows(const std::vector<std::string>& rows) {
    if (rows.size() != static_cast<std::size_t>(kSize)) return std::nullopt;
    Mask cells = 0;
    for (int row = 0; row < kSize; ++row) {
        const std::string& text = rows[static_cast<std::size_t>(row)];
        if (text.size() != static_cast<std::size_t>(kSize)) return std::nullopt;
        for (int col = 0; col < kSize; ++col) {
            const char c = text[static_cast<std::size_t>(col)];
            if (c == 'X') {
                cells |= Bit(col, row);
            } else if (c != '.') {
                return std::nullopt;
            }
        }
    }
    Matrix m = FromMask(cells);
    m.Trim();
    return m;
}

Matrix Matrix::FromMask(Mask cells) {
    Matrix m;
    // Bits 25 and up are cleared, as they belong to no cell and would upset the count and the
    // comparison of shapes.
    m.cells_ = cells & ((Mask{1} << (kSize * kSize)) - 1);
    m.Measure();
    return m;
}

Matrix Matrix::Rotated(int quarterTurns) const {
    // Brings negative turns into 0 to 3: -1 becomes 3, three clockwise turns.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    Mask out = 0;
    for (int row = 0; row < kSize; ++row) {
        for (int col = 0; col < kSize; ++col) {
            if (!Filled(cells_, col, row)) continue;
            int c = col, r = row;
            // One clockwise quarter turn about (2, 2) on a grid whose rows grow downwards.
            for (int t = 0; t < turns; ++t) {
                // The top-left cell (0, 0) goes to (4, 0), and the next turn takes it to (4, 4).
                const int nc = kSize - 1 - r;
                r = c;
                c = nc;
            }
            out |= Bit(c, r);
        }
    }
    Matrix m = FromMask(out);
    m.Trim();
    return m;
}

void Matrix::Trim() {
    if (cells_ == 0) {
        Measure();
        return;
    }
    // With minCol 1 and minRow 2 the shift is 11 bits, so cell (1, 2) lands on bit 0.
    int minCol = kSize, minRow = kSize;
    for (int row = 0; row < kSize; ++row)
        for (int col = 0; col < kSize; ++col)
            if (Filled(cells_, col, row)) {
                if (col < minCol) minCol = col;
                if (row < minRow) minRow = row;
            }
    // No filled cell lies left of minCol, so shifting the whole mask never wraps into the row above.
    cells_ >>= Index(minCol, minRow);
    Measure();
}

int Matrix::filledCount() const {
    return std::popcount(cells_);
}

int Matrix::FirstCell() const {
    return cells_ == 0 ? -1 : std::countr_zero(cells_);
}

void Matrix::Measure() {
    width_ = height_ = 0;
    nodeItem = {-1, -1};
    if (cells_ == 0) return;
    int minCol = kSize, minRow = kSize, maxCol = 0, maxRow = 0;
    // Starts below zero so that a lone cell, with no neighbours, still becomes the anchor.
    int bestNeighbours = -1;
    // Each step clears the lowest set bit, so only filled cells are visited, in row order.
    for (Mask rest = cells_; rest != 0; rest &= rest - 1) {
        const int index = std::countr_zero(rest);
        const int col = index % kSize, row = index / kSize;
        minCol = std::min(minCol, col);
        minRow = std::min(minRow, row);
        maxCol = std::max(maxCol, col);
        maxRow = std::max(maxRow, row);
        // Diagonal cells don't count. In a plus of five cells the centre scores 4 and each arm 1,
        // so the centre is the anchor.
        const int neighbours = Filled(cells_, col - 1, row) + Filled(cells_, col + 1, row) +
                               Filled(cells_, col, row - 1) + Filled(cells_, col, row + 1);
        // Cells come row by row, so the first of equally connected cells is kept.
        if (neighbours > bestNeighbours) {
            bestNeighbours = neighbours;
            nodeItem = {static_cast<float>(col), static_cast<float>(row)};
        }
    }
    width_ = maxCol - minCol + 1;
    height_ = maxRow - minRow + 1;
}

// Lists the filled cells row by row, with distances measured from the anchor that Measure left in
// nodeItem. `refs` must use the same row * 5 + col order as the mask.
void Matrix::FillTemplates(const std::array<Items::Item*, kSize * kSize>* refs) {
    matrix.clear();
    for (int row = 0; row < kSize; ++row) {
        for (int col = 0; col < kSize; ++col) {
            if (!Filled(cells_, col, row)) continue;
            ItemTemplate cell;
            cell.position = {static_cast<float>(col), static_cast<float>(row)};
            cell.item = true;
            const float dx = cell.position.x - nodeItem.x, dy = cell.position.y - nodeItem.y;
            cell.distanceToNode = engine::Vector2{dx, dy}.Magnitude();
            if (refs) cell.itemRef = (*refs)[static_cast<std::size_t>(Index(col, row))];
            matrix.push_back(cell);
        }
    }
}

}  // namespace Zestora::Scripts::System::Combiner
