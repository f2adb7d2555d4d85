#pragma once
#include "engine/core/Component.h"

namespace app {

// Opens one level as soon as the game scene runs (the window's --level and screenshots): the
// controller starts without the map, then the level is prepared as the play button would.
class LevelStarter : public engine::Component {
public:
    explicit LevelStarter(int level) : level_(level) {}

    void Awake() override;
    void Update() override;

private:
    int level_;
    bool started_ = false;
};

}  // namespace app
