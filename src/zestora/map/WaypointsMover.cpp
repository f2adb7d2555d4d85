/*
 * Moves a marker along the path one part at a time. Move checks both ends, resets the indices and
 * starts Walk, which advances t, the fraction of the current part covered, once per frame. The
 * indices are shared between the two, so only one walk may run at a time.
 */
#include "zestora/map/WaypointsMover.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/task/Waits.h"

namespace Zestora::Scripts::MapScripts {

void WaypointsMover::Move(engine::GameObject* from, engine::GameObject* to,
                          std::function<void()> finishedAction) {
    const int start = Path.IndexOf(from);
    const int finish = Path.IndexOf(to);
    // Checked before any state changes: a walk already under way goes on, and this finishedAction
    // is not run.
    if (start < 0 || finish < 0) {
        engine::Log("WaypointsMover: waypoint not on the path, the marker stays");
        return;
    }
    // The old walk must stop before the indices change under it. Its finishedAction is replaced
    // below without being run.
    StopTask(walk_);
    currentIndex_ = start;
    finishIndex_ = finish;
    forward_ = finish > start;
    nextIndex_ = start == finish ? start : start + (forward_ ? 1 : -1);
    finishedAction_ = std::move(finishedAction);
    const engine::Vector2 p = Path.PointAt(start);
    transform().position({p.x, p.y, transform().position().z});
    // Set before the task starts, so that a walk with start equal to finish, which skips its loop,
    // can clear it again.
    running_ = true;
    walk_ = StartTask(Walk());
}

engine::Task WaypointsMover::Walk() {
    float t = 0;
    while (currentIndex_ != finishIndex_) {
        co_await engine::NextFrame{};
        const float length = Path.PartLength(currentIndex_, nextIndex_);
        // At Speed 4, a 0.1 s frame on a part of length 2 adds 0.2. A part of almost no length
        // counts as finished at once, which avoids dividing by zero.
        t += length > 1e-4f ? engine().clock().deltaTime() * Speed / length : 1.0f;
        while (t >= 1.0f && currentIndex_ != finishIndex_) {
            // Left-over travel carries into the next part, so the speed stays even across waypoints.
            const float carry = (t - 1.0f) * length;
            currentIndex_ = nextIndex_;
            if (currentIndex_ == finishIndex_) break;
            nextIndex_ += forward_ ? 1 : -1;
            const float nextLength = Path.PartLength(currentIndex_, nextIndex_);
            t = nextLength > 1e-4f ? carry / nextLength : 1.0f;
        }
        // On arrival current and next index are equal, so the waypoint itself is used, not a curve
        // part.
        const engine::Vector2 p = currentIndex_ == finishIndex_ ? Path.PointAt(finishIndex_)
                                                                : Path.Evaluate(currentIndex_, nextIndex_, t);
        transform().position({p.x, p.y, transform().position().z});
    }
    running_ = false;
    // Moved out first because the action may call Move, which stores a new finishedAction_.
    std::function<void()> action = std::move(finishedAction_);
    finishedAction_ = nullptr;
    if (action) action();
}

}  // namespace Zestora::Scripts::MapScripts
