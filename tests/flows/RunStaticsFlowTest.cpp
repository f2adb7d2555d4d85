#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/HeadlessLevel.h"
#include "engine/core/RunStatics.h"
#include "flows/PlayerLaunch.h"
#include "support/FreshStatics.h"

namespace {

using engine::RunStatics;

// What a run left behind it: the slots it published and the owners of statics it changed.
struct Trace {
    std::vector<const void*> published;
    std::set<std::string> changed;
};

Trace TraceNow() {
    Trace trace{RunStatics::Published(), {}};
    for (const RunStatics::Owner& owner : RunStatics::Owners())
        for (const RunStatics::Var& var : owner.vars)
            if (!var.atStart()) trace.changed.insert(owner.name);
    return trace;
}

// After the run and the one reset: every published slot is one the registry holds, and every
// registered static is back at its start value.
void ExpectAllBack(const Trace& trace) {
    for (const void* slot : trace.published)
        EXPECT_TRUE(RunStatics::Holds(slot)) << "a slot nobody registered";
    for (const RunStatics::Owner& owner : RunStatics::Owners())
        for (std::size_t i = 0; i < owner.vars.size(); ++i)
            EXPECT_TRUE(owner.vars[i].atStart()) << owner.name << ", static " << i + 1 << " of its hook";
}

TEST(RunStaticsFlow, APlayerLaunchThroughLevelMapAndLevelLeavesNothingAfterTheReset) {
    testsupport::FreshStatics fresh;
    Trace trace;
    {
        flowtest::PlayerLaunch player;
        ASSERT_NO_FATAL_FAILURE(player.WinLevelOneAndStartLevelTwo());
        trace = TraceNow();
    }
    testsupport::FreshStatics::Reset();
    // The launch went through the start scene, a level, the map and a level again.
    EXPECT_GE(trace.published.size(), 20u);
    for (const char* owner : {"LevelManager", "LevelsMap", "InitScript", "MenuPopup", "AnalyticsManager"})
        EXPECT_TRUE(trace.changed.count(owner)) << owner << " was expected in use";
    ExpectAllBack(trace);
}

TEST(RunStaticsFlow, AHeadlessRunLeavesNothingAfterTheReset) {
    Trace trace;
    {
        app::HeadlessLevel game({.level = 1, .seed = 3, .autoplay = true});
        std::string error;
        ASSERT_TRUE(game.Start(error)) << error;
        game.RunToEnd(600);
        trace = TraceNow();
    }
    EXPECT_GE(trace.published.size(), 5u);
    EXPECT_TRUE(trace.changed.count("LevelManager"));
    // The runner resets when it goes.
    ExpectAllBack(trace);
}

}  // namespace
