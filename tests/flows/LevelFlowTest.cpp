/*
 * Drives the level flow in the full game scene, once from first launch to a win and once through a
 * restart that reloads the scene. Both tests use the same quiet board, so nothing matches until
 * the test acts. They then check what outlasts the level: prefs, static data, analytics and lives.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "flows/FlowWorld.h"
#include "zestora/core/CrosssceneData.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelRestart.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/system/MenuReference.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

using flowtest::FlowWorld;
using flowtest::GameState;
using flowtest::LevelManager;
namespace Core = Zestora::Scripts::Core;

// Each row is the one above shifted by one, so neighbours always differ and no line exists at the
// start; the first column reads 0, 1, 2, 3.
const std::vector<std::string> kStill = {".0 .1 .2 .3", ".1 .2 .3 .0", ".2 .3 .0 .1", ".3 .0 .1 .2"};

TEST(LevelFlow, FirstLaunchToWinToPresentation) {
    FlowWorld w;
    w.WriteAsset("Levels/Level_1", FlowWorld::Level({kStill}, 3));
    w.BuildGameScene();
    w.engine().RunFrames(1);
    w.engine().events().Emit("PlayerFirstPlayGame");
    ASSERT_TRUE(w.engine().RunUntil([&] { return w.lm().gameStatus() == GameState::Playing; }, 1200));
    int wins = 0;
    auto sub = LevelManager::OnWin.Subscribe([&] { ++wins; });
    // With no targets left, the match search leads to the win without a swap.
    w.lm().levelData.TargetCounters.clear();
    w.lm().FindMatches();
    ASSERT_TRUE(w.engine().RunUntil([&] { return w.lm().gameStatus() == GameState::Win; }, 60 * 30));
    EXPECT_TRUE(Core::CrosssceneData::win);
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(Zestora::Scripts::System::MenuReference::THIS->MenuComplete->activeSelf());
    EXPECT_EQ(w.analytics.events.back(), "win 1");
    // Winning level 1 moves the reached level on to 2.
    EXPECT_EQ(w.prefs().GetInt(PrefKeys::ReachedLevel, 0), 2);
}

TEST(LevelFlow, RestartCarriesTheLevelAcrossTheSceneReload) {
    FlowWorld w;
    w.WriteAsset("Levels/Level_2", FlowWorld::Level({kStill}));
    w.BuildGameScene();
    w.prefs().SetInt(PrefKeys::OpenLevel, 2);
    w.engine().RunSeconds(1);
    Core::InitScript::lifes(3);
    // Used only to ask for the restart; afterwards the manager is looked up anew, because the
    // reload replaces the scene it belongs to.
    LevelManager* old = &w.lm();
    // Capturing has to begin before the restart, or its log line would be missed.
    engine::LogCapture log;
    old->RestartLevel();
    EXPECT_TRUE(Core::LevelRestart::Exists());
    // The static pointer is tested first, since it may be null while the scenes change.
    ASSERT_TRUE(
        w.engine().RunUntil([&] { return LevelManager::THIS && LevelManager::THIS->levelLoaded; }, 120));
    EXPECT_TRUE(log.Contains("restart:2"));
    EXPECT_EQ(w.lm().currentLevel, 2);
    EXPECT_EQ(Core::InitScript::lifes(), 2) << "a restart spends a life";
    w.engine().RunFrames(2);
    EXPECT_FALSE(Core::LevelRestart::Exists()) << "the carrier removes itself";
    EXPECT_TRUE(w.engine().RunUntil([&] { return w.lm().gameStatus() == GameState::Playing; }, 1200));
}

}  // namespace
