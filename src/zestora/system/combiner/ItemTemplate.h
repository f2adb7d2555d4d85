#pragma once
#include "engine/core/Math.h"

namespace Zestora::Scripts::Items {
class Item;
}

namespace Zestora::Scripts::System::Combiner {

// One cell of a pattern grid, or of a combination laid out as a grid.
struct ItemTemplate {
    // Column and row inside the grid.
    engine::Vector2 position;
    // The cell is filled.
    bool item = false;
    float angleToNode = 0;
    float distanceToNode = 0;
    // The piece on this cell when the grid was built from a combination.
    Items::Item* itemRef = nullptr;
};

}  // namespace Zestora::Scripts::System::Combiner
