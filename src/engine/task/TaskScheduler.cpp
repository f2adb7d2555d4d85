/*
 * Runs coroutine tasks in three phases per frame. A task runs until it awaits something, Suspend
 * writes that wait into its record, and a later phase whose test passes resumes it. Stopping or
 * finishing only marks a record; Sweep frees marked records once no task is executing. Records
 * stay sorted by ascending id, which lookup by handle relies on.
 */
#include "engine/task/TaskScheduler.h"

#include <algorithm>

#include "engine/core/Lifetime.h"
#include "engine/time/Clock.h"

namespace engine {

namespace detail {
void Suspend(std::coroutine_handle<Task::promise_type> h, WaitKind kind, double seconds,
             std::function<bool()> keepWaiting) {
    TaskRecord* r = h.promise().record;
    if (!r) return;  // an unstarted task awaited outside the scheduler: it simply stays suspended
    r->current = h;
    r->wait = kind;
    r->keepWaiting = std::move(keepWaiting);
    if (r->scheduler) {
        const Clock& c = r->scheduler->clock();
        // Remembers the current frame so that a wait begun in frame 10 is ready in frame 11 at the
        // earliest.
        r->waitFrame = c.frameCount();
        if (kind == WaitKind::ScaledTime) r->resumeAt = c.time() + seconds;
        if (kind == WaitKind::RealTime) r->resumeAt = c.unscaledTime() + seconds;
    }
}
}  // namespace detail

TaskScheduler::TaskScheduler(const Clock& clock) : clock_(clock) {}

TaskScheduler::~TaskScheduler() = default;

std::uint64_t TaskScheduler::frame() const {
    return clock_.frameCount();
}

TaskHandle TaskScheduler::Start(Task task, Component* owner, std::weak_ptr<bool> ownerAlive) {
    if (!task.valid() || task.done()) return {};
    auto record = std::make_unique<TaskRecord>();
    record->id = nextId_++;
    record->scheduler = this;
    record->owner = owner;
    record->ownerAlive = LifeWatch(std::move(ownerAlive));
    record->root = std::move(task);
    // Must be set before the first resume, because waits and nested tasks find the scheduler
    // through this pointer. Moving the task moved only its handle, so the coroutine frame kept its
    // address.
    record->root.handle().promise().record = record.get();
    record->current = record->root.handle();
    // Stays valid if the task starts others and the vector grows, since the vector holds pointers
    // to the records.
    TaskRecord& r = *record;
    records_.push_back(std::move(record));
    Resume(r);
    // Copied out before Sweep, which frees the record at once if the task ended without waiting.
    TaskHandle handle{r.id};
    if (resumeDepth_ == 0) Sweep();
    return handle;
}

void TaskScheduler::Resume(TaskRecord& r) {
    if (r.stopped || r.finished) return;
    // Cleared before resuming, because the coroutine registers its next wait while it runs.
    r.wait = WaitKind::None;
    r.keepWaiting = nullptr;
    r.running = true;
    // Counts nested resumes, as a running task may start another; above zero, Sweep does nothing.
    ++resumeDepth_;
    r.current.resume();
    --resumeDepth_;
    r.running = false;
    if (r.root.done()) r.finished = true;
}

bool TaskScheduler::Ready(TaskRecord& r, WaitKind phase) const {
    switch (r.wait) {
        case WaitKind::NextFrame:
            return phase == WaitKind::NextFrame && clock_.frameCount() > r.waitFrame;
        case WaitKind::ScaledTime:
            // The small tolerance absorbs rounding in summed frame times: for a wait until 2.0, a
            // clock at 1.9999995 is enough.
            return phase == WaitKind::NextFrame && clock_.time() >= r.resumeAt - 1e-6;
        case WaitKind::RealTime:
            return phase == WaitKind::NextFrame && clock_.unscaledTime() >= r.resumeAt - 1e-6;
        case WaitKind::Poll:
            // The predicate is called only in the frame phase and after the starting frame, so it
            // is not evaluated in the other phases.
            return phase == WaitKind::NextFrame && clock_.frameCount() > r.waitFrame && !r.keepWaiting();
        case WaitKind::FixedStep:
            return phase == WaitKind::FixedStep;
        case WaitKind::EndOfFrame:
            return phase == WaitKind::EndOfFrame;
        case WaitKind::None:
            return false;
    }
    return false;
}

void TaskScheduler::ResumePhase(WaitKind phase) {
    // Tasks started during this phase already ran to their first wait; they wait for the next one.
    const std::size_t count = records_.size();
    // Uses an index because a resumed task may start others and reallocate the vector, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        TaskRecord& r = *records_[i];
        if (r.stopped || r.finished || r.running) continue;
        // A task whose owner has died is never resumed, since its code may still refer to that
        // owner.
        if (!r.ownerAlive.alive()) {
            r.stopped = true;
            continue;
        }
        if (Ready(r, phase)) Resume(r);
    }
    Sweep();
}

TaskScheduler::Wake TaskScheduler::NextWake() const {
    Wake wake;
    for (const auto& r : records_) {
        if (r->stopped || r->finished || r->running || !r->ownerAlive.alive()) continue;
        switch (r->wait) {
            case WaitKind::ScaledTime:
                wake.scaled = std::min(wake.scaled, r->resumeAt);
                break;
            case WaitKind::RealTime:
                wake.unscaled = std::min(wake.unscaled, r->resumeAt);
                break;
            case WaitKind::Poll:
                // A poll asks for an early wake only if its condition is already met; otherwise it
                // adds nothing to the result.
                if (!r->keepWaiting()) wake.soon = true;
                break;
            case WaitKind::None:
                break;
            default:
                wake.soon = true;
                break;
        }
    }
    return wake;
}

void TaskScheduler::ResumeFrame() {
    ResumePhase(WaitKind::NextFrame);
}
void TaskScheduler::ResumeFixedStep() {
    ResumePhase(WaitKind::FixedStep);
}
void TaskScheduler::ResumeEndOfFrame() {
    ResumePhase(WaitKind::EndOfFrame);
}

void TaskScheduler::Sweep() {
    if (resumeDepth_ > 0) return;
    // A task that stops itself is still executing, so its frame must survive until it suspends.
    const auto ended = [](const auto& r) { return (r->stopped || r->finished) && !r->running; };
    if (std::none_of(records_.begin(), records_.end(), ended)) return;
    // Destroying a frame may run destructors that stop other tasks: collect first, then free.
    std::vector<std::unique_ptr<TaskRecord>> dead;
    // The stable version keeps the survivors in id order: removing 4 from 3, 4, 7 leaves 3, 7.
    auto keep = std::stable_partition(records_.begin(), records_.end(), [](const auto& r) {
        return !(r->stopped || r->finished) || r->running;
    });
    std::move(keep, records_.end(), std::back_inserter(dead));
    records_.erase(keep, records_.end());
    // The frames die only after the list is consistent again, so a destructor that calls Stop can
    // search and sweep it.
    dead.clear();
}

TaskRecord* TaskScheduler::Find(TaskHandle handle) const {
    if (!handle.valid()) return nullptr;
    // Binary search works because ids only increase and new records are appended.
    auto it = std::lower_bound(records_.begin(), records_.end(), handle.id,
                               [](const auto& r, std::uint64_t id) { return r->id < id; });
    return it != records_.end() && (*it)->id == handle.id ? it->get() : nullptr;
}

void TaskScheduler::Stop(TaskHandle handle) {
    // An unknown or already freed handle is ignored. When called from inside a task, the record is
    // only marked and is freed by a later sweep.
    if (TaskRecord* r = Find(handle)) r->stopped = true;
    Sweep();
}

void TaskScheduler::StopAllOf(const Component* owner) {
    for (auto& r : records_)
        if (r->owner == owner) r->stopped = true;
    Sweep();
}

bool TaskScheduler::IsRunning(TaskHandle handle) const {
    const TaskRecord* r = Find(handle);
    // A dead owner counts as ended even before a phase has marked the record.
    return r && !r->stopped && !r->finished && r->ownerAlive.alive();
}

Until TaskScheduler::Finished(TaskHandle handle) const {
    // The predicate keeps a pointer to this scheduler, which must outlive the wait. For an empty
    // or freed handle the condition holds from the start.
    return Until([this, handle] { return !IsRunning(handle); });
}

std::size_t TaskScheduler::Count() const {
    // Skips marked records that await sweeping, but a task with a dead owner is counted until a
    // phase marks it.
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(),
                                                  [](const auto& r) { return !r->stopped && !r->finished; }));
}

}  // namespace engine
