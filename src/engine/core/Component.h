#pragma once
#include <cstdint>

#include "engine/core/Lifetime.h"
#include "engine/core/RunStatics.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

// Behaviour attached to a scene object. The engine calls, in this order:
//   Awake      once, when the component is added to an active object (or when its object first
//              becomes active);
//   OnEnable   after Awake and whenever the component becomes active and enabled;
//   Start      once, at the beginning of the first frame update it takes part in;
//   FixedUpdate at every fixed step, Update once a frame, in creation order of the components;
//   OnDisable  whenever it stops being active and enabled (also before destruction);
//   OnDestroy  once, at the end of the frame in which it or its object was destroyed.
// Tasks a component starts end with it.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // A component that does not override these is called once: the base marks it, and the engine
    // leaves it out of the per-frame walks from then on (most components only react to events).
    virtual void Update() { noUpdate_ = true; }
    virtual void FixedUpdate() { noFixedUpdate_ = true; }
    virtual void OnDestroy() {}
    // From within Update: leave the per-frame walk until ResumeUpdate (for a component whose
    // Update has nothing to do for a while). It comes back at its place in creation order.
    void PauseUpdate() { updatePaused_ = true; }
    void ResumeUpdate();

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] Engine& engine() const;

    [[nodiscard]] bool enabled() const { return enabled_; }
    void enabled(bool on);
    [[nodiscard]] bool isActiveAndEnabled() const;
    // Destroyed (by itself or with its object) and gone at the end of the frame.
    [[nodiscard]] bool destroyPending() const { return destroyPending_; }

    TaskHandle StartTask(Task task);
    void StopTask(TaskHandle handle);
    void StopAllTasks();
    [[nodiscard]] bool IsTaskRunning(TaskHandle handle) const;

    [[nodiscard]] const LifeToken& life() const { return life_; }
    template <class T>
    [[nodiscard]] Handle<T> handle() {
        return Handle<T>(static_cast<T*>(this), life_);
    }

private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner_ = nullptr;
    LifeToken life_;
    std::uint64_t order_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable called and OnDisable not yet
    bool destroyPending_ = false;
    bool noUpdate_ = false;       // Update is the base's: nothing to call each frame
    bool noFixedUpdate_ = false;  // likewise FixedUpdate
    bool updatePaused_ = false;   // PauseUpdate was called and ResumeUpdate not yet
    bool offUpdateWalk_ = false;  // left out of the per-frame walk after pausing
};

// Publishes an object in a static field for as long as it lives: the field is set at creation and
// cleared at destruction unless another object took it meanwhile.
template <class T>
class InstanceSlot {
public:
    InstanceSlot(T*& slot, T* self) : slot_(slot), self_(self) { Publish(slot_, self_); }
    ~InstanceSlot() {
        if (slot_ == self_) slot_ = nullptr;
    }
    InstanceSlot(const InstanceSlot&) = delete;
    InstanceSlot& operator=(const InstanceSlot&) = delete;

private:
    T*& slot_;
    T* self_;
};

}  // namespace engine
