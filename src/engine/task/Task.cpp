/*
 * Passes control between nested coroutines without growing the stack: awaiting a child switches
 * straight into it, and its end switches straight back to the parent. Both directions update the
 * shared record, so the scheduler resumes the innermost coroutine.
 */
#include "engine/task/Task.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/task/TaskRecord.h"

namespace engine {

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.record) p.record->current = p.continuation;
        return p.continuation;
    }
    if (p.record) p.record->finished = true;
    // With no parent waiting, control returns to whoever resumed the task.
    return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        // The exception stops here: an awaiting parent continues as if the child had returned
        // normally.
        Log(std::string("task failed: ") + e.what());
    } catch (...) {
        Log("task failed: unknown exception");
    }
}

std::coroutine_handle<> Task::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    auto& child = handle_.promise();
    child.continuation = parent;
    child.record = parent.promise().record;
    if (child.record) child.record->current = handle_;
    return handle_;
}

}  // namespace engine
