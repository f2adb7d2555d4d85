#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"
#include "engine/task/TaskRecord.h"
#include "engine/task/Waits.h"

namespace engine {

class Clock;

// Runs frame tasks. A task starts at once and runs to its first wait; afterwards each phase of the
// frame resumes, in start order, the tasks whose wait is over. A task whose owner is gone is
// dropped before it could resume.
class TaskScheduler {
public:
    explicit TaskScheduler(const Clock& clock);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    TaskHandle Start(Task task, Component* owner, std::weak_ptr<bool> ownerAlive);
    void Stop(TaskHandle handle);
    void StopAllOf(const Component* owner);
    [[nodiscard]] bool IsRunning(TaskHandle handle) const;
    // An awaitable that goes on once the task behind the handle has ended.
    [[nodiscard]] Until Finished(TaskHandle handle) const;

    void ResumeFrame();       // NextFrame, Seconds, RealSeconds, polled waits
    void ResumeFixedStep();   // FixedStep waits
    void ResumeEndOfFrame();  // EndOfFrame waits

    // When the next task could resume if nothing else changes: `soon` when one resumes at the next
    // frame, fixed step or frame end whatever happens (or its polled condition already holds),
    // otherwise the earliest timer in scaled and in unscaled time (infinity when none).
    struct Wake {
        bool soon = false;
        double scaled = std::numeric_limits<double>::infinity();
        double unscaled = std::numeric_limits<double>::infinity();
    };
    [[nodiscard]] Wake NextWake() const;

    [[nodiscard]] std::size_t Count() const;
    [[nodiscard]] const Clock& clock() const { return clock_; }
    [[nodiscard]] std::uint64_t frame() const;

private:
    friend void detail::Suspend(std::coroutine_handle<Task::promise_type>, WaitKind, double,
                                std::function<bool()>);
    void Resume(TaskRecord& record);
    [[nodiscard]] bool Ready(TaskRecord& record, WaitKind phase) const;
    void ResumePhase(WaitKind phase);
    void Sweep();
    [[nodiscard]] TaskRecord* Find(TaskHandle handle) const;

    const Clock& clock_;
    std::vector<std::unique_ptr<TaskRecord>> records_;
    std::uint64_t nextId_ = 1;
    int resumeDepth_ = 0;
};

}  // namespace engine
