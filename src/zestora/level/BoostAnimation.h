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
    // The boost this effect plays out; set by whoever creates it. None: the effect waits for an
    // explicit OnFinished call.
    BoostType boostType = BoostType::None;
    // Length of the effect's animation; OnFinished(boostType) follows it.
    float playSeconds = 0.5f;

    void OnFinished(BoostType boostType);
    void Start() override;
};

}  // namespace Zestora::Scripts::Level
