/*
 * Forwards a component's requests to its owner and the engine, so most of these calls need the
 * component to be attached first.
 */
#include "engine/core/Component.h"

#include "engine/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

Engine& Component::engine() const {
    return owner_->engine();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && owner_->activeInHierarchy();
}

void Component::enabled(bool on) {
    // Setting the same value again must not trigger another refresh.
    if (on == enabled_) return;
    enabled_ = on;
    engine().RefreshComponent(*this);
}

void Component::ResumeUpdate() {
    updatePaused_ = false;
    // A component still in the walk only needs its flag cleared; one already dropped must be put
    // back by the engine.
    if (offUpdateWalk_) engine().ResumeUpdate(*this);
}

TaskHandle Component::StartTask(Task task) {
    // The life watch ties the task to this component's lifetime.
    return engine().tasks().Start(std::move(task), this, life_.Watch());
}

void Component::StopTask(TaskHandle handle) {
    engine().tasks().Stop(handle);
}

void Component::StopAllTasks() {
    engine().tasks().StopAllOf(this);
}

bool Component::IsTaskRunning(TaskHandle handle) const {
    return engine().tasks().IsRunning(handle);
}

}  // namespace engine
