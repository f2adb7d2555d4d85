#pragma once
#include "engine/core/Component.h"
#include "zestora/core/GameState.h"

namespace Zestora::Scripts::View {

// Hides its object once the game has left `state` (the tap-to-skip hint belongs to the bonus
// sequence and must not linger under the level-complete popup).
class ShownInState : public engine::Component {
public:
    Core::GameState state = Core::GameState::PreWinAnimations;

    void Update() override;
};

}  // namespace Zestora::Scripts::View
