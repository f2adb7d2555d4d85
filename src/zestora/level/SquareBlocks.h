#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "zestora/items/ItemsTypes.h"
#include "zestora/level/SquareTypes.h"

namespace Zestora::Scripts::Level {

// Definition of one cell of a field, as a level file gives it.
struct SquareBlocks {
    // The square itself: NONE (not part of the field), EmptySquare, or a block kind laid under
    // the piece (SugarSquare, JellyBlock).
    SquareTypes block = SquareTypes::EmptySquare;
    int blockLayer = 1;
    // A block laid over the square (NONE for none), with its layers.
    SquareTypes obstacle = SquareTypes::NONE;
    int obstacleLayer = 1;
    // Fall direction (world vector, (0, -1) is down the rows).
    engine::Vector2 direction{0, -1};
    // New pieces enter the field on this square.
    bool isEnterSquare = false;
    // Sides closed by a wall (world unit vectors).
    std::vector<engine::Vector2> walls;
    // Fixed initial piece: `itemColor` -1 draws a random colour; `itemType` its kind.
    int itemColor = -1;
    Items::ItemsTypes itemType = Items::ItemsTypes::NONE;

    [[nodiscard]] bool IsNone() const { return block == SquareTypes::NONE; }
    // A piece is laid here when the field is built.
    [[nodiscard]] bool HoldsPiece() const;
    [[nodiscard]] bool HasFixedPiece() const { return itemColor >= 0 || itemType != Items::ItemsTypes::NONE; }
};

}  // namespace Zestora::Scripts::Level
