/*
 * Turns plain squares into jelly when one of the level's targets spreads, and leaves the squares
 * alone otherwise.
 */
#include "zestora/level/TargetObject.h"

#include <algorithm>

#include "zestora/level/Square.h"

namespace Zestora::Scripts::Level {

void TargetObject::CheckSquares(const std::vector<Square*>& squares) {
    const bool spreads = std::any_of(targets.begin(), targets.end(), [](const TargetLevel& t) {
        return t.collectingAction == CollectingTypes::Spread;
    });
    if (!spreads) return;
    for (Square* s : squares) {
        // Null entries, NONE squares and squares of another type keep what they have.
        if (!s || s->IsNone() || s->type != SquareTypes::EmptySquare) continue;
        s->SetType(SquareTypes::JellyBlock, 1, SquareTypes::NONE, 1);
    }
}

}  // namespace Zestora::Scripts::Level
