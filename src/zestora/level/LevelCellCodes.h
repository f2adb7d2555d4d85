#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "zestora/level/SquareBlocks.h"

namespace Zestora::Scripts::Level {

// The short cell codes of level files ("." square, "_" hole, ".*" entry, ".2H" a fixed striped
// piece of colour 2, ...) and the per-field legend of named cells. Errors throw
// engine::AssetFieldError with the pointer inside the cell object (or none for a code).
class LevelCellCodes {
public:
    using Legend = std::map<std::string, SquareBlocks, std::less<>>;

    // Reads a legend object: code -> cell object.
    [[nodiscard]] static Legend ReadLegend(const nlohmann::json& j);
    // Reads one cell object of a legend.
    [[nodiscard]] static SquareBlocks ReadCellObject(const nlohmann::json& j);
    // One code: looked up in the legend first, otherwise read by the code grammar.
    [[nodiscard]] static SquareBlocks ReadCode(std::string_view code, const Legend& legend);
    // The code grammar alone.
    [[nodiscard]] static SquareBlocks ParseCode(std::string_view code);
    // The code for a cell when the grammar can write it, otherwise empty.
    [[nodiscard]] static std::string WriteCode(const SquareBlocks& cell);
};

}  // namespace Zestora::Scripts::Level
