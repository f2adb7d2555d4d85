/*
 * Checks what one SetTrigger call on an Animator sets off, and in what order: the state change,
 * the hook for that trigger, then the listener for any trigger. Inactive objects are covered too,
 * where a trigger is dropped with a log line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Animator.h"

namespace engine {
namespace {

TEST(Animator, TriggersRunTheirHooksAndEnterTheirStates) {
    Engine e;
    auto& animator = e.activeScene().CreateObject("Popup").AddComponent<Animator>();
    std::vector<std::string> seen;
    // The returned handle is kept because Reset on it later ends this hook alone.
    auto show = animator.OnTrigger("Show", [&] { seen.push_back("show hook"); });
    auto any = animator.onAnyTrigger.Subscribe([&](const std::string& t) { seen.push_back("any " + t); });
    auto states =
        animator.onStateEntered.Subscribe([&](const std::string& s) { seen.push_back("state " + s); });
    animator.AddTransition("Show", "Open");

    animator.SetTrigger("Show");
    animator.SetTrigger("Hide");  // no hook, no transition: only counted
    // Listeners and hooks write to one list, so this compares their order as well. Hide has no
    // transition, so the state stays Open.
    EXPECT_EQ(seen, (std::vector<std::string>{"state Open", "show hook", "any Show", "any Hide"}));
    EXPECT_EQ(animator.state(), "Open");
    EXPECT_EQ(animator.lastTrigger(), "Hide");
    EXPECT_EQ(animator.TriggerCount("Show"), 1);
    EXPECT_EQ(animator.TriggerCount("Never"), 0);

    show.Reset();
    seen.clear();
    // The animator is already in Open, yet entering it is reported again; the hook that was reset
    // stays silent.
    animator.SetTrigger("Show");
    EXPECT_EQ(seen, (std::vector<std::string>{"state Open", "any Show"}));
}

TEST(Animator, InactiveAnimatorIgnoresTriggersWithALogLine) {
    Engine e;
    LogCapture log;
    auto& obj = e.activeScene().CreateObject("Hidden");
    auto& animator = obj.AddComponent<Animator>();
    int hooks = 0;
    auto sub = animator.OnTrigger("Show", [&] { ++hooks; });
    obj.SetActive(false);
    animator.SetTrigger("Show");
    EXPECT_EQ(hooks, 0);
    EXPECT_EQ(animator.TriggerCount("Show"), 0);
    EXPECT_TRUE(log.Contains("trigger \"Show\" ignored on inactive Hidden"));
    // The ignored trigger is not queued. Had it been kept, activating the object and triggering
    // once more would give two hook calls instead of one.
    obj.SetActive(true);
    animator.SetTrigger("Show");
    EXPECT_EQ(hooks, 1);
}

}  // namespace
}  // namespace engine
