#pragma once
#include <vector>

#include "zestora/items/ItemsTypes.h"
#include "zestora/system/combiner/Matrix.h"

namespace Zestora::Scripts::System::Combiner {

// One entry of the pattern table: a special kind with all its grids in every rotation it takes.
struct TypeMatrix {
    Items::ItemsTypes itemType = Items::ItemsTypes::NONE;
    int priority = 0;
    std::vector<Matrix> matrices;
};

}  // namespace Zestora::Scripts::System::Combiner
