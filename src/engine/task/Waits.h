#pragma once
#include <concepts>
#include <coroutine>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/task/Task.h"
#include "engine/task/TaskRecord.h"

namespace engine {

namespace detail {
void Suspend(std::coroutine_handle<Task::promise_type> h, WaitKind kind, double seconds = 0,
             std::function<bool()> keepWaiting = {});
}

// Resumes at the task phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) const {
        detail::Suspend(h, WaitKind::NextFrame);
    }
    void await_resume() const noexcept {}
};

// Resumes once this many seconds of scaled game time have passed (never while the time scale is 0).
struct Seconds {
    float seconds = 0;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) const {
        detail::Suspend(h, WaitKind::ScaledTime, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes once this many seconds of unscaled time have passed.
struct RealSeconds {
    float seconds = 0;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) const {
        detail::Suspend(h, WaitKind::RealTime, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes right after the next fixed step.
struct FixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) const {
        detail::Suspend(h, WaitKind::FixedStep);
    }
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after tweens and before deferred destruction.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) const {
        detail::Suspend(h, WaitKind::EndOfFrame);
    }
    void await_resume() const noexcept {}
};

namespace detail {
// GCC 12 destroys a lambda temporary twice when it owns something (a shared_ptr, a vector...) and
// stands inside a co_await expression: `co_await Until([p] {...})` corrupts p. Conditions may
// therefore capture only trivially destructible things (references, pointers, numbers); one that
// must own data is first stored in a named std::function and passed by name.
template <class F>
concept SafeCondition = std::is_trivially_destructible_v<std::remove_cvref_t<F>> ||
    (std::is_lvalue_reference_v<F>&& std::same_as<std::remove_cvref_t<F>, std::function<bool()>>);
}  // namespace detail

// Goes on at once when the condition already holds; otherwise checks it once a frame.
struct Until {
    std::function<bool()> condition;
    template <class F>
    requires detail::SafeCondition<F>
    explicit Until(F&& c) : condition(std::forward<F>(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) {
        detail::Suspend(h, WaitKind::Poll, 0, [c = condition] { return !c(); });
    }
    void await_resume() const noexcept {}
};

// Waits as long as the condition holds, checked once a frame.
struct While {
    std::function<bool()> condition;
    template <class F>
    requires detail::SafeCondition<F>
    explicit While(F&& c) : condition(std::forward<F>(c)) {}
    bool await_ready() const { return !condition(); }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) {
        detail::Suspend(h, WaitKind::Poll, 0, condition);
    }
    void await_resume() const noexcept {}
};

// Base of polled waiting-condition objects: a task that awaits one is resumed once KeepWaiting()
// turns false. The object lives in the awaiting coroutine's frame for as long as it is awaited.
class WaitCondition {
public:
    virtual ~WaitCondition() = default;
    [[nodiscard]] virtual bool KeepWaiting() = 0;

    bool await_ready() { return !KeepWaiting(); }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) {
        detail::Suspend(h, WaitKind::Poll, 0, [this] { return KeepWaiting(); });
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
