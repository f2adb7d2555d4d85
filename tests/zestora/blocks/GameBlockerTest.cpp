/*
 * Checks that a GameBlocker stops falling from its first frame, not from its creation, and lets go
 * when it is destroyed. The controller keeps a list of holders, and falling stays stopped while
 * that list has an entry.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/FreshStatics.h"
#include "zestora/blocks/GameBlocker.h"
#include "zestora/core/LevelManager.h"

namespace {

using Zestora::Scripts::Blocks::GameBlocker;
using Zestora::Scripts::Core::LevelManager;

class GameBlockerTest : public ::testing::Test {
protected:
    testsupport::FreshStatics fresh_;
    engine::Engine e;
};

TEST_F(GameBlockerTest, HoldsFallingFromItsStartUntilItIsGone) {
    auto& controller = e.activeScene().CreateObject("Controller").AddComponent<LevelManager>();
    auto& object = e.activeScene().CreateObject("Blocker");
    auto& blocker = object.AddComponent<GameBlocker>();
    EXPECT_FALSE(controller.StopFall()) << "joins at its first frame";
    e.RunFrames(1);
    ASSERT_TRUE(controller.StopFall());
    controller.ReleaseFall(&blocker);
    EXPECT_FALSE(controller.StopFall()) << "the blocker was the only one listed";
    // Lists the blocker again by hand, so that the last check depends on its destruction clearing
    // the entry.
    controller.HoldFall(&blocker);
    blocker.enabled(false);  // disabling destroys the object
    e.RunFrames(1);
    EXPECT_FALSE(controller.StopFall());
    EXPECT_EQ(e.activeScene().Find("Blocker"), nullptr);
}

}  // namespace
