#pragma once
#include "engine/core/Component.h"
#include "zestora/level/BoostType.h"

namespace Zestora::Scripts::Level {

class Square;

// The effect object of an aimed in-level boost (Bomb, ExplodeArea); its animation ends with
// OnFinished, which hits the board and then removes the object.
class BoostAnimation : public engine::Component {
public:
    Square* square = nullptr;

    void OnFinished(BoostType boostType);
};

}  // namespace Zestora::Scripts::Level
