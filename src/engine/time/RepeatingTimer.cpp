/*
 * Runs a handler at a fixed interval on a worker thread, paced by the times its caller passes in.
 * Advance raises target_ and sleeps until Run has worked through the ticks due and set handled_ to
 * match. One mutex guards these marks.
 */
#include "engine/time/RepeatingTimer.h"

namespace engine {

// thread_ is declared last, so the mutex, condition variables and flags exist before Run uses
// them.
RepeatingTimer::RepeatingTimer(double interval, std::function<void()> elapsed)
    : interval_(interval > 1e-3 ? interval : 1e-3),
      elapsed_(std::move(elapsed)),
      thread_([this] { Run(); }) {}

RepeatingTimer::~RepeatingTimer() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        running_ = false;
    }
    wake_.notify_all();
    thread_.join();
}

void RepeatingTimer::Start(double now) {
    std::lock_guard lock(mutex_);
    running_ = true;
    next_ = now + interval_;
    target_ = handled_ = now;
}

void RepeatingTimer::Stop() {
    std::unique_lock lock(mutex_);
    running_ = false;
    // A tick already under way finishes before Stop returns.
    done_.wait(lock, [this] { return handled_ >= target_; });
}

bool RepeatingTimer::running() const {
    std::lock_guard lock(mutex_);
    return running_;
}

void RepeatingTimer::Advance(double now) {
    std::unique_lock lock(mutex_);
    if (!running_ || now <= target_) return;
    target_ = now;
    wake_.notify_all();
    done_.wait(lock, [this] { return handled_ >= target_ || quit_; });
}

void RepeatingTimer::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || handled_ < target_; });
        if (quit_) break;
        // With interval 1, Start(0) then Advance(2.5) runs the ticks due at 1 and 2 and leaves
        // next_ at 3.
        while (running_ && next_ <= target_) {
            next_ += interval_;
            // Unlocked during the tick, so Stop can clear running_ meanwhile and end this loop
            // after it.
            lock.unlock();
            if (elapsed_) elapsed_();
            lock.lock();
        }
        handled_ = target_;
        done_.notify_all();
    }
    handled_ = target_;
    done_.notify_all();
}

}  // namespace engine
