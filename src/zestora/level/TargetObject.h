#pragma once
#include <vector>

#include "zestora/level/TargetLevel.h"

namespace Zestora::Scripts::Level {

class Square;

// The level's target definition.
struct TargetObject {
    std::vector<TargetLevel> targets;

    // Marks squares for a spreading target (the jelly spreads onto them); a level without such a
    // target ignores it.
    void CheckSquares(const std::vector<Square*>& squares);
};

}  // namespace Zestora::Scripts::Level
