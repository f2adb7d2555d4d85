#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "zestora/system/combiner/ItemTemplate.h"

namespace Zestora::Scripts::System::Combiner {

// A 5 x 5 grid of filled cells: a pattern of a special kind, or the window of a combination. Cells
// are kept as a bit mask (bit row * 5 + col) so that comparing shapes is a few integer operations;
// `matrix` lists the same cells as templates for readers that want them one by one.
class Matrix {
public:
    static constexpr int kSize = 5;
    using Mask = std::uint32_t;

    Matrix() = default;
    // From five rows of five characters, 'X' for a filled cell, trimmed; nullopt when the text is
    // not that.
    [[nodiscard]] static std::optional<Matrix> FromRows(const std::vector<std::string>& rows);
    // The cells as they are, not trimmed (a combination's window keeps its field positions).
    [[nodiscard]] static Matrix FromMask(Mask cells);

    // Turned clockwise by quarter turns about the grid centre (column 2, row 2), then trimmed.
    [[nodiscard]] Matrix Rotated(int quarterTurns) const;
    // Moves the filled cells to the top-left corner and recomputes the anchor.
    void Trim();

    [[nodiscard]] Mask cells() const { return cells_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] int filledCount() const;
    [[nodiscard]] bool IsEmpty() const { return cells_ == 0; }
    // All filled cells lie in one row or in one column.
    [[nodiscard]] bool IsOneLine() const { return width_ == 1 || height_ == 1; }
    [[nodiscard]] bool IsHorizontalLine() const { return height_ == 1; }
    // Index (row * 5 + col) of the first filled cell, row by row; -1 when empty.
    [[nodiscard]] int FirstCell() const;

    // The cells as templates with positions; pieces come from `refs` when given.
    void FillTemplates(const std::array<Items::Item*, kSize* kSize>* refs = nullptr);

    std::vector<ItemTemplate> matrix;
    // The cell where the shape's lines meet: the filled cell with the most filled neighbours.
    engine::Vector2 nodeItem{-1, -1};

    [[nodiscard]] static constexpr int Index(int col, int row) { return row * kSize + col; }
    [[nodiscard]] static constexpr Mask Bit(int col, int row) { return Mask{1} << Index(col, row); }

private:
    void Measure();

    Mask cells_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace Zestora::Scripts::System::Combiner
