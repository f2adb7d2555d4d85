#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "zestora/items/ItemsTypes.h"
#include "zestora/system/combiner/Matrix.h"

namespace Zestora::Scripts::System::Combiner {

// The pattern grids of one special kind, read from an asset under "Combines/":
//     { "itemType": "PACKAGE", "priority": 2, "matrix": [ ["X....", "X....", "XXX..", ".....", "....."] ] }
// Each grid is five rows of five cells, 'X' filled and '.' empty. Lower priorities are tried first.
struct ItemCombineBehaviour {
    Items::ItemsTypes itemType = Items::ItemsTypes::NONE;
    int priority = 0;
    std::vector<Matrix> matrix;

    // Every grid has at least one filled cell (and there is at least one grid).
    [[nodiscard]] bool IsUsable() const;
};

void from_json(const nlohmann::json& j, ItemCombineBehaviour& behaviour);

}  // namespace Zestora::Scripts::System::Combiner
