/*
 * Feeds hand-made times to a timer whose callback runs on another thread, then compares tick
 * counts, which are atomic because two threads touch them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/time/RepeatingTimer.h"

namespace {

struct Ticks {
    std::atomic<int> count{0};
    std::atomic<bool> offFrameThread{true};
    std::thread::id frameThread = std::this_thread::get_id();
};

TEST(RepeatingTimer, TicksOnItsOwnThreadAsTheFrameLoopAdvancesIt) {
    struct Case {
        double advanceTo;
        int ticks;
    } cases[] = {{0.99, 0}, {1.0, 1}, {2.5, 2}, {5.0, 5}};
    for (const Case& c : cases) {
        Ticks ticks;
        engine::RepeatingTimer timer(1.0, [&ticks] {
            ++ticks.count;
            // The flag starts true and is never set back, so a single tick on the frame thread
            // fails the case.
            if (std::this_thread::get_id() == ticks.frameThread) ticks.offFrameThread = false;
        });
        timer.Start(0);
        // One frame of a sixtieth of a second at a time, as the virtual clock runs.
        for (double now = 0; now < c.advanceTo; now += 1.0 / 60.0) timer.Advance(now);
        timer.Advance(c.advanceTo);
        // The count is read with no wait, so this relies on Advance returning only after the due
        // ticks have run.
        EXPECT_EQ(ticks.count.load(), c.ticks) << "at " << c.advanceTo;
        EXPECT_TRUE(ticks.offFrameThread.load());
    }
}

TEST(RepeatingTimer, NoTickAfterStopNorBeforeStart) {
    Ticks ticks;
    engine::RepeatingTimer timer(1.0, [&ticks] { ++ticks.count; });
    timer.Advance(3);
    EXPECT_EQ(ticks.count.load(), 0);
    timer.Start(3);
    // The period counts from the time given to Start, so 3 + 1 makes the first tick due at 4.
    timer.Advance(4);
    EXPECT_EQ(ticks.count.load(), 1);
    timer.Stop();
    EXPECT_FALSE(timer.running());
    timer.Advance(10);
    EXPECT_EQ(ticks.count.load(), 1);
}

}  // namespace
