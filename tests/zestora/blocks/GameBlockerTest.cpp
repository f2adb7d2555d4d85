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
    ASSERT_EQ(controller._stopFall.size(), 1u);
    EXPECT_EQ(controller._stopFall[0], &blocker);
    EXPECT_TRUE(controller.StopFall());
    blocker.enabled(false);  // disabling destroys the object
    e.RunFrames(1);
    EXPECT_TRUE(controller._stopFall.empty());
    EXPECT_EQ(e.activeScene().Find("Blocker"), nullptr);
}

}  // namespace
