#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/task/TaskHandle.h"
#include "zestora/map/Path.h"

namespace Zestora::Scripts::MapScripts {

// The player's marker on the map: walks along its path from one level's waypoint to another's.
class WaypointsMover : public engine::Component {
public:
    MapScripts::Path Path;
    // Units per second along the path.
    float Speed = 4;

    // Puts the marker at `from` and walks it to `to`, then runs `finishedAction`. Waypoints that are
    // not on the path leave the marker where it is.
    void Move(engine::GameObject* from, engine::GameObject* to, std::function<void()> finishedAction);
    [[nodiscard]] bool IsRunning() const { return running_; }
    [[nodiscard]] int NextIndex() const { return nextIndex_; }

private:
    engine::Task Walk();

    int currentIndex_ = 0;
    int nextIndex_ = 0;
    int finishIndex_ = 0;
    bool forward_ = true;
    bool running_ = false;
    std::function<void()> finishedAction_;
    engine::TaskHandle walk_;
};

}  // namespace Zestora::Scripts::MapScripts
