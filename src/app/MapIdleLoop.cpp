/*
 * Restarts a decoration's loop on a pointer press, unless a run is still active.
 */
#include "app/MapIdleLoop.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace app {

void MapIdleLoop::Update() {
    if (engine().input().pointerPressed() && !tween_.IsActive()) Run();
}

void MapIdleLoop::Run() {
    if (!run) return;
    // Rounds up to whole there-and-back pairs: legSeconds = 3 gives ceil(8 / 6) = 2 pairs, so 4
    // legs.
    const int legs = 2 * std::max(1, static_cast<int>(std::ceil(kRunSeconds / (2 * legSeconds))));
    tween_ = run(legs);
}

}  // namespace app
