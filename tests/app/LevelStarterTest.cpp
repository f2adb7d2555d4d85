// The level the command line asks for opens straight away, whatever level the store last opened:
// the controller is told through the request and records the level as the open one itself.
#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "app/HeadlessLevel.h"
#include "engine/Engine.h"
#include "support/FreshStatics.h"
#include "zestora/core/GameState.h"
#include "zestora/core/LevelManager.h"
#include "zestora/core/LevelRequest.h"
#include "zestora/core/PrefKeys.h"

namespace {

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;
using Zestora::Scripts::Core::GameState;
using Zestora::Scripts::Core::LevelManager;
using Zestora::Scripts::Core::LevelRequest;

// The same request is run against an empty store and against one that points at another level.
// Level 2 must win over the stored 7, and must open just as directly when nothing is stored.
TEST(LevelStarter, TheRequestedLevelOpensInsteadOfTheMap) {
    const struct {
        const char* store;
        int openLevel;  // 0: none stored
    } cases[] = {{"a first launch", 0}, {"a returning player on level 7", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.store);
        // Both cases share the process-wide statics, such as LevelManager::THIS. Declared before
        // the engine, this guard is destroyed after it.
        testsupport::FreshStatics reset;
        engine::Engine e;
        e.SetPrefs(engine::Prefs::InMemory());
        if (c.openLevel > 0) {
            // The store is filled before the scene loads, so that the game starts with these
            // values in place.
            e.prefs().SetInt(PrefKeys::Lauched, 1);
            e.prefs().SetInt(PrefKeys::OpenLevel, c.openLevel);
            e.prefs().SetInt(PrefKeys::NextLevel, c.openLevel);
        }
        app::RegisterGame(e, LevelRequest{2});
        e.LoadSceneNow("game");
        ASSERT_NE(LevelManager::THIS, nullptr);
        bool sawMap = false;
        // Each state written from here on is watched, since a passing visit to the map would be
        // over by the time Playing is reached.
        LevelManager::THIS->onStateWritten = [&sawMap](GameState s) {
            sawMap = sawMap || s == GameState::Map;
        };
        ASSERT_TRUE(e.RunUntil(
            [] { return LevelManager::THIS && LevelManager::THIS->gameStatus() == GameState::Playing; },
            60 * 30));
        EXPECT_FALSE(sawMap);
        EXPECT_EQ(LevelManager::THIS->currentLevel, 2);
        EXPECT_EQ(LevelManager::THIS->levelData.levelNum, 2);
        // The fallback of 0 makes a missing key fail here.
        EXPECT_EQ(e.prefs().GetInt(PrefKeys::OpenLevel, 0), 2) << "recorded as the open level";
    }
}

}  // namespace
