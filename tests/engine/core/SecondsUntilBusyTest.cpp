/*
 * Asks the engine how many real seconds may pass before a frame has work to do: 0 means the next
 * frame is needed and infinity means nothing is scheduled. A table of cases sets up timers,
 * conditions, tweens, new components and requested wakes, each on a fresh engine. Further tests
 * follow the answer as frames pass and check when Input counts as idle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/task/Waits.h"

namespace engine {
namespace {

// Has no Update and serves only as an owner for tasks, so that it does not make the engine busy by
// itself.
struct Host : Component {};

Task WaitScaled(float s) {
    co_await Seconds{s};
}
Task WaitReal(float s) {
    co_await RealSeconds{s};
}
// Never finishes, so some task is always due in the very next frame.
Task WaitFrame() {
    for (;;) co_await NextFrame{};
}
// Takes a pointer so that the flag can change after the wait has begun; the flag must outlive the
// task.
Task WaitFlag(const bool* flag) {
    co_await Until([flag] { return *flag; });
}

TEST(SecondsUntilBusy, TellsHowLongTheNextFramesHaveNothingToDo) {
    struct Case {
        std::string name;
        std::function<void(Engine&, Host&)> setUp;
        double expected;  // infinity: nothing scheduled
    };
    // Static, so the lambdas can use them without a capture and they outlive the engine of every
    // case.
    static bool flagDown = false, flagUp = false;
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        {"nothing scheduled", [](Engine&, Host&) {}, inf},
        {"a timer", [](Engine&, Host& h) { h.StartTask(WaitScaled(2)); }, 2},
        {"the earliest timer",
         [](Engine&, Host& h) {
             h.StartTask(WaitScaled(2));
             h.StartTask(WaitReal(0.5f));
         },
         0.5},
        {"a timer at half speed",
         [](Engine& e, Host& h) {
             // At half speed one game second takes 1 / 0.5 = 2 real seconds, which is what the
             // result is counted in.
             e.clock().timeScale(0.5f);
             h.StartTask(WaitScaled(1));
         },
         2},
        {"a paused game's timer never falls due",
         [](Engine& e, Host& h) {
             e.clock().timeScale(0);
             h.StartTask(WaitScaled(1));
         },
         inf},
        {"a task waiting for a frame", [](Engine&, Host& h) { h.StartTask(WaitFrame()); }, 0},
        {"a condition that came true while waiting",
         [](Engine&, Host& h) {
             // Cleared first so that the task really starts to wait. The flag is raised afterwards
             // with no frame in between, so SecondsUntilBusy has to test the condition itself to
             // answer 0.
             flagUp = false;
             h.StartTask(WaitFlag(&flagUp));
             flagUp = true;
         },
         0},
        {"a condition that does not", [](Engine&, Host& h) { h.StartTask(WaitFlag(&flagDown)); }, inf},
        {"a running tween", [](Engine& e, Host&) { e.tweens().Value(0.f, 1.f, 5.f, [](float) {}); }, 0},
        {"a component waiting to start",
         [](Engine& e, Host&) { e.activeScene().CreateObject("late").AddComponent<Host>(); }, 0},
        {"a component put away before its first frame",
         [](Engine& e, Host&) { e.activeScene().CreateObject("late").AddComponent<Host>().enabled(false); },
         inf},
        {"a countdown's next second",
         [](Engine& e, Host&) {
             // The smaller of the two requests wins; at normal speed scaled and unscaled seconds
             // are equal, so 0.75 beats 1.5.
             e.WakeWithin(0.75);
             e.WakeWithinUnscaled(1.5);
         },
         0.75},
        {"a countdown's next second at half speed",
         [](Engine& e, Host&) {
             e.clock().timeScale(0.5f);
             e.WakeWithin(0.75);
         },
         1.5},
    };
    for (const Case& c : cases) {
        Engine engine;
        Host& host = engine.activeScene().CreateObject("host").AddComponent<Host>();
        // Lets the host get through its start. Without this frame it would still be waiting to
        // start, and every case would give 0.
        engine.RunFrames(1);
        c.setUp(engine, host);
        const double got = engine.SecondsUntilBusy();
        // Infinity is checked apart, because the difference of two infinities is not a number and
        // cannot be held against a tolerance.
        if (std::isinf(c.expected))
            EXPECT_TRUE(std::isinf(got)) << c.name << ": " << got;
        else
            EXPECT_NEAR(got, c.expected, 1e-3) << c.name;
    }
}

TEST(SecondsUntilBusy, CountsDownAsFramesPass) {
    Engine engine;
    Host& host = engine.activeScene().CreateObject("host").AddComponent<Host>();
    engine.RunFrames(1);
    host.StartTask(WaitScaled(1));
    // Thirty frames use up half of the one-second wait, so each frame advances the clock by 1/60
    // second.
    engine.RunFrames(30);
    EXPECT_NEAR(engine.SecondsUntilBusy(), 0.5, 1e-3);
}

TEST(SecondsUntilBusy, AWakeAskedForIsForgottenOnTheNextFrame) {
    Engine engine;
    engine.WakeWithin(0.75);
    EXPECT_NEAR(engine.SecondsUntilBusy(), 0.75, 1e-3);
    engine.RunFrames(1);
    EXPECT_TRUE(std::isinf(engine.SecondsUntilBusy())) << "a countdown asks again every frame it counts";
}

TEST(InputIdle, OnlyWhenNothingIsHeldOrQueued) {
    Input input;
    EXPECT_TRUE(input.idle());
    // Input is queued here and applied by BeginFrame. A press is therefore seen as queued, then
    // pressed, then held, and a release takes one more frame before idle is true again.
    input.PointerDown({1, 1});
    EXPECT_FALSE(input.idle()) << "queued";
    input.BeginFrame();
    EXPECT_FALSE(input.idle()) << "pressed";
    input.BeginFrame();
    EXPECT_FALSE(input.idle()) << "held";
    input.PointerUp({1, 1});
    input.BeginFrame();
    EXPECT_FALSE(input.idle()) << "released this frame";
    input.BeginFrame();
    EXPECT_TRUE(input.idle());
    input.KeyDown(Key::A);
    input.BeginFrame();
    // The second call leaves the frame of the press behind, so only the held key can keep the
    // input from being idle.
    input.BeginFrame();
    EXPECT_FALSE(input.idle()) << "a key held";
}

}  // namespace
}  // namespace engine
