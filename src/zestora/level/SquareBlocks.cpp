/*
 * A piece needs a cell inside the field with neither layer solid.
 */
#include "zestora/level/SquareBlocks.h"

#include "zestora/level/Square.h"

namespace Zestora::Scripts::Level {

bool SquareBlocks::HoldsPiece() const {
    return !IsNone() && !Square::IsSolidType(block) && !Square::IsSolidType(obstacle);
}

}  // namespace Zestora::Scripts::Level
