#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// A timer whose ticks run on a thread of its own, one every `interval` seconds of the game's
// unscaled clock. The frame loop paces it: Advance hands the thread the current time and returns
// once the ticks due by then have run, so a headless game on the virtual clock counts the same
// seconds, frame for frame, as a window does on the wall clock. A tick handler runs off the frame
// loop: it may only note what happened (an atomic flag, a log line).
class RepeatingTimer {
public:
    RepeatingTimer(double interval, std::function<void()> elapsed);
    ~RepeatingTimer();
    RepeatingTimer(const RepeatingTimer&) = delete;
    RepeatingTimer& operator=(const RepeatingTimer&) = delete;

    // Counts from `now`; the first tick falls due one interval later.
    void Start(double now);
    // No tick runs after Stop returns.
    void Stop();
    void Advance(double now);
    [[nodiscard]] bool running() const;

private:
    void Run();

    const double interval_;
    std::function<void()> elapsed_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    double next_ = 0, target_ = 0, handled_ = 0;
    bool running_ = false, quit_ = false;
    std::thread thread_;
};

}  // namespace engine
