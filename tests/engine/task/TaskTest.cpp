/*
 * Pins down when the engine's coroutine tasks run, wait and end. StartTask runs a task at once up
 * to its first wait, and after that the engine's frames resume it according to what it awaits: a
 * frame, a time, a phase, a condition or another task. Most tests record progress in variables
 * passed by pointer, step a fixed number of frames and compare. The later ones cover stopping, the
 * owner's destruction and the lifetime of data held inside a task.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

using namespace engine;

namespace {

// Tasks are started through a component, so this empty one exists to own them.
struct Host : Component {};

Host& MakeHost(Engine& e, const char* name = "host") {
    return e.activeScene().CreateObject(name).AddComponent<Host>();
}

// Notes the frame number at each resumption. The parameters are pointers, so what they point to
// must last as long as the task does.
Task Steps(std::vector<std::string>* log, Engine* e) {
    log->push_back("start@" + std::to_string(e->clock().frameCount()));
    co_await NextFrame{};
    log->push_back("next@" + std::to_string(e->clock().frameCount()));
    co_await Seconds{0.5f};
    log->push_back("seconds@" + std::to_string(e->clock().frameCount()));
}

}  // namespace

TEST(Task, RunsToFirstWaitAtStartThenResumesByFrame) {
    Engine e(EngineOptions{.virtualStep = 0.1});
    std::vector<std::string> log;
    auto& h = MakeHost(e);
    h.StartTask(Steps(&log, &e));
    // No frame has run yet, so this entry shows that the first part ran inside StartTask.
    EXPECT_EQ(log, (std::vector<std::string>{"start@0"}));
    e.RunFrames(7);
    // At 0.1 seconds a frame, half a second takes five frames: the wait begins in frame 1 and ends
    // in frame 6.
    EXPECT_EQ(log, (std::vector<std::string>{"start@0", "next@1", "seconds@6"}));
}

namespace {
Task WaitScaled(bool* done, float s) {
    co_await Seconds{s};
    *done = true;
}
Task WaitReal(bool* done, float s) {
    co_await RealSeconds{s};
    *done = true;
}
}  // namespace

TEST(Task, ScaledWaitsStopAtTimeScaleZeroRealWaitsGoOn) {
    Engine e(EngineOptions{.virtualStep = 0.1});
    auto& h = MakeHost(e);
    bool scaled = false, real = false;
    h.StartTask(WaitScaled(&scaled, 0.3f));
    h.StartTask(WaitReal(&real, 0.3f));
    e.clock().timeScale(0);
    // Ten frames are one second of real time, well past the 0.3 seconds waited, but no scaled time
    // at all.
    e.RunFrames(10);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    e.clock().timeScale(1);
    // Three frames of 0.1 seconds supply the whole wait, as none of it passed while the scale was
    // 0.
    e.RunFrames(3);
    EXPECT_TRUE(scaled);
}

namespace {
Task Phases(std::vector<std::string>* log) {
    co_await FixedStep{};
    log->push_back("fixed");
    co_await EndOfFrame{};
    log->push_back("end");
}
// Marks the update phase in the same log, so the task's two waits can be placed before and after
// it.
struct Updater : Component {
    std::vector<std::string>* log;
    explicit Updater(std::vector<std::string>* l) : log(l) {}
    void Update() override { log->push_back("update"); }
};
}  // namespace

TEST(Task, FixedStepAndEndOfFrameResumeInTheirPhases) {
    Engine e(EngineOptions{.virtualStep = 0.02});
    std::vector<std::string> log;
    auto& obj = e.activeScene().CreateObject("o");
    auto& u = obj.AddComponent<Updater>(&log);
    u.StartTask(Phases(&log));
    e.Frame();
    // One frame passes through all three phases in this order, so the task resumes twice within
    // it.
    EXPECT_EQ(log, (std::vector<std::string>{"fixed", "update", "end"}));
}

namespace {
Task UntilFlag(bool* flag, int* resumedAt, Engine* e) {
    co_await Until([flag] { return *flag; });
    *resumedAt = static_cast<int>(e->clock().frameCount());
}
Task WhileFlag(bool* flag, bool* done) {
    co_await While([flag] { return *flag; });
    *done = true;
}
}  // namespace

TEST(Task, UntilAndWhilePollOncePerFrame) {
    Engine e;
    auto& h = MakeHost(e);
    bool flag = false, whileFlag = true, whileDone = false;
    int at = -1;
    h.StartTask(UntilFlag(&flag, &at, &e));
    h.StartTask(WhileFlag(&whileFlag, &whileDone));
    e.RunFrames(3);
    EXPECT_EQ(at, -1);
    flag = true;
    whileFlag = false;
    e.Frame();
    // Three frames passed with the flag down and the fourth saw it raised, so the task resumed in
    // frame 4.
    EXPECT_EQ(at, 4);
    EXPECT_TRUE(whileDone);

    bool already = true;
    int immediate = -1;
    h.StartTask(UntilFlag(&already, &immediate, &e));
    EXPECT_EQ(immediate, 4);  // a condition that holds already does not cost a frame
}

namespace {
Task Child(std::vector<std::string>* log) {
    log->push_back("child-start");
    co_await NextFrame{};
    log->push_back("child-end");
}
Task Parent(std::vector<std::string>* log) {
    log->push_back("parent-start");
    // The child runs at once up to its own first wait; the parent goes on when the child has
    // ended, in the same frame.
    co_await Child(log);
    log->push_back("parent-end");
}
struct Flag : WaitCondition {
    int* polls;
    int until;
    Flag(int* p, int u) : polls(p), until(u) {}
    // Counts before comparing. With a limit of 3, the first two polls keep waiting and the third
    // ends the wait.
    bool KeepWaiting() override { return ++*polls < until; }
};
Task WaitCond(int* polls, bool* done) {
    // The temporary lives in the coroutine's frame until the whole co_await expression is
    // finished, so its state lasts across the polls.
    co_await Flag(polls, 3);
    *done = true;
}
}  // namespace

TEST(Task, AwaitingAChildRunsItInlineAndContinues) {
    Engine e;
    std::vector<std::string> log;
    auto& h = MakeHost(e);
    auto handle = h.StartTask(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start"}));
    EXPECT_TRUE(h.IsTaskRunning(handle));
    e.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));
    EXPECT_FALSE(h.IsTaskRunning(handle));
}

TEST(Task, WaitConditionObjectIsPolledUntilDone) {
    Engine e;
    auto& h = MakeHost(e);
    int polls = 0;
    bool done = false;
    h.StartTask(WaitCond(&polls, &done));
    // The first poll happens at the start, so two more frames bring the count to 3.
    EXPECT_EQ(polls, 1);
    e.Frame();
    EXPECT_FALSE(done);
    e.Frame();
    EXPECT_TRUE(done);
    EXPECT_EQ(polls, 3);
}

namespace {
// As a local variable of a coroutine, its destructor tells the test when the coroutine's frame is
// destroyed.
struct Guard {
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};
// The loop has no end, so the guard reports a task that was ended from outside.
Task Forever(int* ticks, bool* frameDestroyed) {
    Guard g{frameDestroyed};
    for (;;) {
        ++*ticks;
        co_await NextFrame{};
    }
}
}  // namespace

TEST(Task, StopByHandleAndRestart) {
    Engine e;
    auto& h = MakeHost(e);
    int ticks = 0;
    bool destroyed = false;
    auto first = h.StartTask(Forever(&ticks, &destroyed));
    e.RunFrames(2);
    h.StopTask(first);
    // Stopping destroys the coroutine's frame at once, without waiting for another frame of the
    // engine.
    EXPECT_TRUE(destroyed);
    int before = ticks;
    e.RunFrames(2);
    EXPECT_EQ(ticks, before);
    h.StopTask(first);  // stopping an ended task does nothing
    bool destroyed2 = false;
    auto second = h.StartTask(Forever(&ticks, &destroyed2));
    EXPECT_NE(first, second);
    e.RunFrames(2);
    // One tick comes from the start itself and two from the frames.
    EXPECT_EQ(ticks, before + 3);
}

TEST(Task, TasksEndWithTheirOwnerAndNeverResumeAfter) {
    Engine e;
    auto& h = MakeHost(e);
    int ticks = 0;
    bool destroyed = false;
    h.StartTask(Forever(&ticks, &destroyed));
    e.Frame();
    h.gameObject().Destroy();
    e.Frame();  // destruction at the end of this frame
    // Read once the owner is gone, so any later tick would come from a task that outlived it.
    int after = ticks;
    EXPECT_TRUE(destroyed);
    e.RunFrames(3);
    EXPECT_EQ(ticks, after);
    // The scheduler must also have dropped its entry, not merely stopped resuming it.
    EXPECT_EQ(e.tasks().Count(), 0u);
}

namespace {
// Takes a pointer to the handle because the first part runs inside StartTask, before the caller
// has the handle to store. It is read after the first wait, when it has been assigned.
Task StopsItself(Component* self, TaskHandle* mine, int* ran) {
    ++*ran;
    co_await NextFrame{};
    // The call returns and the task runs on to its next wait, which is why the count still reaches
    // 2.
    self->StopTask(*mine);
    ++*ran;
    co_await NextFrame{};
    ++*ran;  // never reached
}
Task AwaitOther(TaskScheduler* s, TaskHandle other, bool* done) {
    co_await s->Finished(other);
    *done = true;
}
}  // namespace

TEST(Task, ATaskMayStopItselfAndOthersMayAwaitIt) {
    Engine e;
    auto& h = MakeHost(e);
    int ran = 0;
    TaskHandle mine;
    mine = h.StartTask(StopsItself(&h, &mine, &ran));
    bool done = false;
    h.StartTask(AwaitOther(&e.tasks(), mine, &done));
    e.RunFrames(3);
    EXPECT_EQ(ran, 2);
    // Awaiting a task also ends when that task was stopped, not just when it ran to its end.
    EXPECT_TRUE(done);
}

namespace {
// The shared pointer's use count shows whether the waits copied or released the captured data
// correctly.
Task WaitOnOwnedCondition(std::shared_ptr<int> owned, long* countInside) {
    int polls = 0;
    // A named local that lives in the coroutine's frame across the waits, as does the counter it
    // refers to. The condition holds at the third poll.
    const std::function<bool()> ready = [owned, &polls] { return ++polls > 2; };
    co_await Until(ready);
    // Starts from 3: the first poll makes it 4 and waits, the second makes it 5 and ends. The left
    // test stops any further counting.
    co_await While([&polls] { return polls < 5 && ++polls < 5; });
    *countInside = owned.use_count();
}
}  // namespace

// A condition that owns data goes through a named function; the data must survive the waits whole.
TEST(Task, ConditionsOwningDataKeepItWhole) {
    Engine e;
    auto& h = MakeHost(e);
    auto owned = std::make_shared<int>(7);
    long countInside = 0;
    h.StartTask(WaitOnOwnedCondition(owned, &countInside));
    e.RunFrames(8);
    EXPECT_EQ(countInside, 3);  // ours, the task's parameter and the condition's copy
    // The finished task has released its parameter and the condition's copy, leaving the test's
    // own pointer.
    EXPECT_EQ(owned.use_count(), 1);
    EXPECT_EQ(*owned, 7);
}
