#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Lifetime.h"
#include "engine/task/Task.h"

namespace engine {

class Component;
class TaskScheduler;

enum class WaitKind : std::int32_t { None, NextFrame, ScaledTime, RealTime, FixedStep, EndOfFrame, Poll };

// The scheduler's state of one started task: its root coroutine, the innermost coroutine to resume
// and what it waits for.
struct TaskRecord {
    std::uint64_t id = 0;
    TaskScheduler* scheduler = nullptr;
    Task root;
    std::coroutine_handle<> current;
    Component* owner = nullptr;
    LifeWatch ownerAlive;

    WaitKind wait = WaitKind::None;
    std::uint64_t waitFrame = 0;
    double resumeAt = 0;
    std::function<bool()> keepWaiting;

    bool running = false;
    bool stopped = false;
    bool finished = false;
};

}  // namespace engine
