#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace app {

// A decoration of the map that loops while the player is about (the bobbing pin, the pulse
// around the next level) and comes to rest a while after the last touch, where it began, so a
// still map draws no frames; the next touch starts it again.
class MapIdleLoop : public engine::Component {
public:
    // About how long a run lasts after the map opens or the player last touched it.
    static constexpr float kRunSeconds = 8.0f;
    // Seconds of one way of the loop (it runs there and back).
    float legSeconds = 1;
    // Starts one run of `legs` ways (an even number: it ends where it began).
    std::function<engine::TweenHandle(int legs)> run;

    // Starts a run now (the builder calls it once `run` is set).
    void Run();
    void Update() override;

private:
    engine::TweenHandle tween_;
};

}  // namespace app
