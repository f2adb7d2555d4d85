/*
 * Checks when the loading canvas goes away. When the scene is ready, the stored level decides: a
 * returning player sees the canvas hidden at once, while a first launch raises PlayerFirstPlayGame
 * and keeps it until GameStart. Everything runs through engine events, so a test emits one and
 * looks at the canvas.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "tavorin/tavsystems/LoadingCanvasBackSystem.h"
#include "zestora/core/PrefKeys.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

using Tavorin::Scripts::TavSystems::LoadingCanvasBackSystem;

class LoadingCanvasBackSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Created before the system, so that it can already be found by name when the system is
        // added.
        canvas = &engine_.activeScene().CreateObject("LoadingCanvasBack");
        engine_.DontDestroyOnLoad(*canvas);
        firstPlay = engine_.events().SubscribeScoped("PlayerFirstPlayGame", [this] { ++firstPlays; });
        system = &engine_.activeScene().CreateObject("System").AddComponent<LoadingCanvasBackSystem>();
    }

    engine::Engine engine_;
    engine::GameObject* canvas = nullptr;
    LoadingCanvasBackSystem* system = nullptr;
    // Declared after the engine, so the subscription ends before the engine is destroyed.
    engine::Subscription firstPlay;
    int firstPlays = 0;
};

TEST_F(LoadingCanvasBackSystemTest, AReturningPlayerSeesTheCanvasHiddenWhenTheSceneIsReady) {
    // Stored after the system was created: the level is read when the event arrives.
    engine_.prefs().SetInt(PrefKeys::OpenLevel, 7);
    engine::LogCapture log;
    engine_.events().Emit("GameSceneInitOver");
    EXPECT_TRUE(log.Contains("LoadingCanvasBackSystem currentLevel:7"));
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_EQ(firstPlays, 0);
}

TEST_F(LoadingCanvasBackSystemTest, AFirstLaunchKeepsTheCanvasUntilTheLevelStarts) {
    // No level is stored, which is what marks a first launch.
    engine_.events().Emit("GameSceneInitOver");
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_EQ(firstPlays, 1);
    engine_.events().Emit("GameStart");
    EXPECT_FALSE(canvas->activeSelf());
}

TEST_F(LoadingCanvasBackSystemTest, ADisabledSystemHearsNothing) {
    system->enabled(false);
    engine_.events().Emit("GameStart");
    EXPECT_TRUE(canvas->activeSelf());
}

TEST(LoadingCanvasBackSystemAlone, WithoutACanvasHidingDoesNothing) {
    engine::Engine e;
    auto& system = e.activeScene().CreateObject("System").AddComponent<LoadingCanvasBackSystem>();
    e.prefs().SetInt(PrefKeys::OpenLevel, 3);
    e.events().Emit("GameSceneInitOver");
    // Both events must pass without a canvas; the handle simply stays empty.
    e.events().Emit("GameStart");
    EXPECT_FALSE(system.LoadingCanvasBack);
}

}  // namespace
