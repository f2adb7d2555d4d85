#pragma once
#include <array>
#include <optional>
#include <vector>

#include "zestora/core/DebugSettings.h"
#include "zestora/items/ItemsTypes.h"
#include "zestora/system/combiner/ItemCombineBehaviour.h"
#include "zestora/system/combiner/ItemTemplate.h"
#include "zestora/system/combiner/Matrix.h"
#include "zestora/system/combiner/TypeMatrix.h"

namespace engine {
class Assets;
}

namespace Zestora::Scripts::System::Combiner {

class Combine;

// Chooses the special kind a combination creates by laying the pattern grids of every kind over
// it: kinds by ascending priority, the first grid that fits wins.
class BonusItemCombiner {
public:
    // Pattern assets live in this folder, one asset per special kind.
    static constexpr const char* kPatternFolder = "Combines";

    // Loads the debug settings and every pattern asset of the folder, then builds the table.
    explicit BonusItemCombiner(engine::Assets& assets);
    // The given patterns instead of the assets (tools and tests).
    BonusItemCombiner(std::vector<ItemCombineBehaviour> behaviours, Core::DebugSettings settings);

    // The kind `combine` creates, or NONE; `foundItems` gets the cells that make it.
    [[nodiscard]] Items::ItemsTypes GetBonusCombine(const Combine& combine,
                                                    std::vector<ItemTemplate>& foundItems,
                                                    Items::ItemsTypes prioritiseItem);

    // The cells of `combination` covered by `pattern`, when it fits somewhere; see the rules in
    // the .cpp for one-line and two-dimensional patterns.
    [[nodiscard]] static std::optional<Matrix::Mask> CompareMatrix(const Matrix& pattern,
                                                                   const Matrix& combination);
    // The combination's pieces in its 5 x 5 window (top-left at its smallest column and row).
    [[nodiscard]] static Matrix ToMatrix(const Combine& combine, std::array<Items::Item*, 25>& refs);
    // The same with the window's top-left cell at (col, row) of the field.
    [[nodiscard]] static Matrix ToMatrixAt(const Combine& combine, int col, int row,
                                           std::array<Items::Item*, 25>& refs);
    [[nodiscard]] static Items::ItemsTypes GetCombineType(Items::ItemsTypes prioritiseItem,
                                                          const std::vector<Items::ItemsTypes>& types);

    std::vector<TypeMatrix> bonusCombinesPatterns;
    Core::DebugSettings _debugSettings;
    int bonusCombineListCount = 0;
    // The flying piece is only made on levels that enable it; its patterns are skipped otherwise.
    bool enableMarmalade = false;

private:
    struct Window {
        Matrix cells;
        std::array<Items::Item*, 25> refs{};
    };

    void BuildTable();
    // The windows a combination is compared in: the one at its smallest column and row first,
    // then, for a shape wider or taller than a grid, every other position over it.
    void MakeWindows(const Combine& combine);

    std::vector<ItemCombineBehaviour> behaviours_;
    std::vector<Window> windows_;
};

}  // namespace Zestora::Scripts::System::Combiner
