#include "engine/task/Waits.h"
#include "zestora/level/BoostAnimation.h"

namespace Zestora::Scripts::Level {

void BoostAnimation::Start() {
    if (boostType == BoostType::None) return;
    // The effect's animation is a timed play; its end hits the board.
    auto play = [](BoostAnimation* self, float seconds) -> engine::Task {
        co_await engine::Seconds(seconds);
        self->OnFinished(self->boostType);
    };
    StartTask(play(this, playSeconds));
}

}  // namespace Zestora::Scripts::Level
