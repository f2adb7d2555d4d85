/*
 * Matches a combination of pieces against pattern grids to find the special kind it creates.
 * Construction turns the grids into a table of rotated patterns, sorted by ascending priority.
 * GetBonusCombine covers the combination with 5 x 5 windows, each a bit mask plus the pieces
 * behind its bits, and passes pattern and window to CompareMatrix. The first match ends the
 * search, and its mask selects the cells handed back. The windows sit in a member buffer that each
 * call refills, so calls on one object must not overlap.
 */
#include "zestora/system/combiner/BonusItemCombiner.h"

#include <algorithm>
#include <bit>
#include <map>
#include <string>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "zestora/system/combiner/Combine.h"

namespace Zestora::Scripts::System::Combiner {

namespace {

using Items::ItemsTypes;
using Mask = Matrix::Mask;

constexpr int kSize = Matrix::kSize;

std::vector<ItemCombineBehaviour> LoadBehaviours(engine::Assets& assets) {
    std::vector<ItemCombineBehaviour> found;
    const std::string folder = BonusItemCombiner::kPatternFolder;
    for (const std::string& name : assets.ListDir(folder)) {
        // A bad asset is logged by the loader and left out; the other kinds still work.
        if (auto behaviour = assets.Load<ItemCombineBehaviour>(folder + "/" + name)) {
            found.push_back(std::move(*behaviour));
        }
    }
    // An empty list is not fatal: the table then has no entries and GetBonusCombine answers NONE.
    if (found.empty()) engine::Log(folder + ": no pattern grids found, combinations make no special pieces");
    return found;
}

bool IsStriped(ItemsTypes type) {
    return type == ItemsTypes::VERTICAL_STRIPED || type == ItemsTypes::HORIZONTAL_STRIPED;
}

// The pattern moved by (dc, dr), or nullopt when part of it would leave the 5 x 5 window.
std::optional<Mask> Place(const Matrix& pattern, int dc, int dr) {
    // The bounds must be tested before the shift, because a bit pushed past the right edge would
    // land in the next row. A pattern 3 wide fits at dc 2 (2 + 3 = 5) but not at dc 3.
    if (dc < 0 || dr < 0 || dc + pattern.width() > kSize || dr + pattern.height() > kSize)
        return std::nullopt;
    return pattern.cells() << Matrix::Index(dc, dr);
}

std::optional<Mask> FitAt(const Matrix& pattern, const Matrix& combination, int dc, int dr) {
    const auto placed = Place(pattern, dc, dr);
    // Only the pattern's own cells must be filled; extra pieces around them don't prevent a fit.
    if (placed && (*placed & ~combination.cells()) == 0) return placed;
    return std::nullopt;
}

// The longest run of neighbouring filled cells along one axis; the first one wins a tie.
Mask LongestRun(Mask cells, bool horizontal) {
    Mask best = 0, run = 0;
    int bestLength = 0, length = 0;
    for (int line = 0; line < kSize; ++line) {
        // Each line starts from zero, so a run can't carry on from the end of one row or column
        // into the next.
        run = 0;
        length = 0;
        for (int step = 0; step < kSize; ++step) {
            const Mask bit = horizontal ? Matrix::Bit(step, line) : Matrix::Bit(line, step);
            if (cells & bit) {
                run |= bit;
                ++length;
                // Saving the run each time it sets a record means one that ends at the window's
                // edge needs no closing step. The strict comparison keeps the first of equal runs.
                if (length > bestLength) {
                    bestLength = length;
                    best = run;
                }
            } else {
                run = 0;
                length = 0;
            }
        }
    }
    return best;
}

}  // namespace

BonusItemCombiner::BonusItemCombiner(engine::Assets& assets)
    : _debugSettings(Core::DebugSettings::Load(assets)), behaviours_(LoadBehaviours(assets)) {
    BuildTable();
}

BonusItemCombiner::BonusItemCombiner(std::vector<ItemCombineBehaviour> behaviours,
                                     Core::DebugSettings settings)
    : _debugSettings(std::move(settings)), behaviours_(std::move(behaviours)) {
    BuildTable();
}

void BonusItemCombiner::BuildTable() {
    bonusCombinesPatterns.clear();
    // Ordered by priority first; the kind's number only settles kinds of equal priority.
    std::map<std::pair<int, int>, std::vector<const Matrix*>> groups;
    for (const ItemCombineBehaviour& behaviour : behaviours_) {
        if (!behaviour.IsUsable()) continue;
        // Assets that share a kind and a priority pool their grids in loading order, which is also
        // the order they are tried in. The pointers stay valid because behaviours_ is not changed
        // during the build.
        auto& grids = groups[{behaviour.priority, static_cast<int>(behaviour.itemType)}];
        for (const Matrix& grid : behaviour.matrix) grids.push_back(&grid);
    }
    for (const auto& [key, grids] : groups) {
        TypeMatrix entry;
        entry.priority = key.first;
        entry.itemType = static_cast<ItemsTypes>(key.second);
        // A striped piece keeps its direction, so its lines are only turned end over end.
        const int turns = IsStriped(entry.itemType) ? 2 : 1;
        for (const Matrix* grid : grids) {
            // Quarter turns 0, 1, 2 and 3 for most kinds, 0 and 2 for a striped one.
            for (int quarter = 0; quarter < 4; quarter += turns) {
                Matrix rotated = grid->Rotated(quarter);
                rotated.FillTemplates();
                entry.matrices.push_back(std::move(rotated));
            }
        }
        bonusCombinesPatterns.push_back(std::move(entry));
    }
    // GetBonusCombine compares the public table with this count and rebuilds it when entries have
    // gone missing.
    bonusCombineListCount = static_cast<int>(bonusCombinesPatterns.size());
}

// Finds the smallest column and row separately, so the window's corner cell may itself be empty,
// as in a plus shape. When no piece has a square both stay -1, and ToMatrixAt skips the pieces and
// returns an empty grid.
Matrix BonusItemCombiner::ToMatrix(const Combine& combine, std::array<Items::Item*, 25>& refs) {
    int minCol = -1, minRow = -1;
    for (const Items::Item* piece : combine.items) {
        const int col = Combine::ColOf(piece), row = Combine::RowOf(piece);
        if (col < 0 || row < 0) continue;
        if (minCol < 0 || col < minCol) minCol = col;
        if (minRow < 0 || row < minRow) minRow = row;
    }
    return ToMatrixAt(combine, minCol, minRow, refs);
}

// Builds the mask and refs in step: bit n of the mask and refs[n] describe the same cell. Pieces
// without a square or outside the window are left out.
Matrix BonusItemCombiner::ToMatrixAt(const Combine& combine, int left, int top,
                                     std::array<Items::Item*, 25>& refs) {
    refs.fill(nullptr);
    Mask cells = 0;
    for (Items::Item* piece : combine.items) {
        if (Combine::ColOf(piece) < 0 || Combine::RowOf(piece) < 0) continue;
        const int col = Combine::ColOf(piece) - left, row = Combine::RowOf(piece) - top;
        if (col < 0 || row < 0 || col >= kSize || row >= kSize) continue;
        const auto index = static_cast<std::size_t>(Matrix::Index(col, row));
        // A merged combination lists the piece its two runs share twice; the cell keeps the first
        // entry.
        if (!refs[index]) refs[index] = piece;
        cells |= Matrix::Bit(col, row);
    }
    return Matrix::FromMask(cells);
}

void BonusItemCombiner::MakeWindows(const Combine& combine) {
    windows_.clear();
    int minCol = -1, minRow = -1, maxCol = -1, maxRow = -1;
    for (const Items::Item* piece : combine.items) {
        const int col = Combine::ColOf(piece), row = Combine::RowOf(piece);
        if (col < 0 || row < 0) continue;
        if (minCol < 0 || col < minCol) minCol = col;
        if (minRow < 0 || row < minRow) minRow = row;
        maxCol = std::max(maxCol, col);
        maxRow = std::max(maxRow, row);
    }
    if (minCol < 0) return;
    // NOTE: two long runs that cross near their far ends lie wholly outside the window at the
    // smallest column and row; with that window alone their match would hold no pieces and stay
    // on the board. The other positions only come into play for shapes larger than a grid.
    for (int top = minRow; top <= std::max(minRow, maxRow - (kSize - 1)); ++top) {
        // With columns 2 to 8, left takes 2, 3 and 4, and the last window ends on column 8. Up to
        // five columns wide, the upper limit falls back to minCol and one position remains.
        for (int left = minCol; left <= std::max(minCol, maxCol - (kSize - 1)); ++left) {
            Window& w = windows_.emplace_back();
            w.cells = ToMatrixAt(combine, left, top, w.refs);
        }
    }
}

std::optional<Mask> BonusItemCombiner::CompareMatrix(const Matrix& pattern, const Matrix& combination) {
    if (pattern.IsEmpty() || combination.IsEmpty()) return std::nullopt;
    if (pattern.IsOneLine()) {
        // A line needs a straight run at least as long somewhere in the combination; it takes
        // the whole run.
        const Mask run = LongestRun(combination.cells(), pattern.IsHorizontalLine());
        // A pattern of four over a run of five returns all five cells, so the extra piece is used
        // up as well.
        if (std::popcount(run) >= pattern.filledCount()) return run;
        return std::nullopt;
    }
    // The first try lines up the node cells of both grids. The offset may be negative, which Place
    // rejects.
    const int anchorCol = static_cast<int>(combination.nodeItem.x) - static_cast<int>(pattern.nodeItem.x);
    const int anchorRow = static_cast<int>(combination.nodeItem.y) - static_cast<int>(pattern.nodeItem.y);
    if (auto fit = FitAt(pattern, combination, anchorCol, anchorRow)) return fit;
    const int first = pattern.FirstCell();
    const int firstCol = first % kSize, firstRow = first / kSize;
    // Otherwise the pattern's first cell is laid on each filled cell in turn, lowest bit first;
    // rest &= rest - 1 drops the bit just tried. With the first cell at (1, 0) and a filled cell
    // at (2, 1), the offset is (1, 1).
    for (Mask rest = combination.cells(); rest != 0; rest &= rest - 1) {
        const int cell = std::countr_zero(rest);
        if (auto fit = FitAt(pattern, combination, cell % kSize - firstCol, cell / kSize - firstRow))
            return fit;
    }
    return std::nullopt;
}

ItemsTypes BonusItemCombiner::GetBonusCombine(const Combine& combine, std::vector<ItemTemplate>& foundItems,
                                              ItemsTypes prioritiseItem) {
    if (static_cast<int>(bonusCombinesPatterns.size()) < bonusCombineListCount) BuildTable();
    foundItems.clear();
    MakeWindows(combine);
    std::vector<ItemsTypes> types;
    for (const TypeMatrix& entry : bonusCombinesPatterns) {
        // Tested on each call rather than in BuildTable, because CombineManager sets the flag from
        // the current level before it searches.
        if (entry.itemType == ItemsTypes::MARMALADE && !enableMarmalade) continue;
        for (const Matrix& pattern : entry.matrices) {
            // Every window is tried before the next pattern, so pattern order outranks window
            // position.
            for (const Window& window : windows_) {
                const auto matched = CompareMatrix(pattern, window.cells);
                if (!matched) continue;
                Matrix cells = Matrix::FromMask(*matched);
                // The refs must come from the window that matched, since the mask's bits are
                // positions in that window.
                cells.FillTemplates(&window.refs);
                foundItems = std::move(cells.matrix);
                types.push_back(entry.itemType);
                break;
            }
            if (!types.empty()) break;
        }
        if (!types.empty()) {
            if (_debugSettings.BonusCombinesShowLog) {
                engine::Log(std::string(Items::ItemsTypesName(entry.itemType)) + " detected");
            }
            break;
        }
    }
    // The search stops at its first match, so types holds one kind at most. A prioritised kind is
    // therefore returned only when it was that match.
    const ItemsTypes result = GetCombineType(prioritiseItem, types);
    // A match refused by GetCombineType has already filled the list, so it is emptied to agree
    // with NONE.
    if (result == ItemsTypes::NONE) foundItems.clear();
    return result;
}

ItemsTypes BonusItemCombiner::GetCombineType(ItemsTypes prioritiseItem,
                                             const std::vector<ItemsTypes>& types) {
    if (types.empty()) return ItemsTypes::NONE;
    if (prioritiseItem != ItemsTypes::NONE) {
        return std::find(types.begin(), types.end(), prioritiseItem) != types.end() ? prioritiseItem
                                                                                    : ItemsTypes::NONE;
    }
    // Without a prioritised kind the highest enum number wins, which makes the order of ItemsTypes
    // matter for longer lists.
    return *std::max_element(types.begin(), types.end(), [](ItemsTypes a, ItemsTypes b) {
        return static_cast<int>(a) < static_cast<int>(b);
    });
}

}  // namespace Zestora::Scripts::System::Combiner
