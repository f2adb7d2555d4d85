/*
 * Launches the game against a local collector and checks which analytics events arrive. For each
 * way of starting, the test runs the engine until the level is in play, then keeps it going until
 * the analytics queue has drained. After the engine is gone it reads the collector's file and
 * counts the events by kind. Engine, statics and folder are new for each round, so the counts
 * belong to one launch.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Collector.h"
#include "app/StartScene.h"
#include "engine/Engine.h"
#include "engine/sdk/LocalAnalytics.h"
#include "support/FreshStatics.h"
#include "support/ServiceTestSupport.h"
#include "tavorin/services/AnalyticsManager.h"
#include "tavorin/services/GuidManager.h"
#include "tavorin/services/RemoteConfigManager.h"
#include "zestora/core/CrosssceneData.h"
#include "zestora/core/GUIUtils.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/core/LevelRestart.h"
#include "zestora/items/Item.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/menus/MenuPopup.h"

namespace {

namespace Core = Zestora::Scripts::Core;
using Core::GameState;
using Core::LevelManager;

// The kind and record texts the collector received, in order.
std::vector<std::pair<std::string, std::string>> Received(const std::filesystem::path& file) {
    // The file holds one JSON object per line. A line that does not parse throws and fails the
    // test.
    std::vector<std::pair<std::string, std::string>> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        out.emplace_back(event["params"]["content_type"], event["params"]["item_id"]);
    }
    return out;
}

// A player's launch, as `tavorin play [--level N]` starts it, with the development collector
// configured: the game opens once and the level start reaches the collector.
TEST(ServicesFlow, EveryWayOfStartingTheGameOpensItOnceAndReportsTheLevel) {
    // Level 0 stands for a launch with no level chosen: it passes through the start scene and ends
    // in level 1. Level 3 asks for a level directly.
    for (const int level : {0, 3}) {
        sdktest::TempDir dir("services-flow");
        app::Collector collector(0, dir.path() / "events.jsonl");
        ASSERT_TRUE(collector.ok()) << collector.error();
        collector.Start();
        testsupport::FreshStatics::Reset();
        {
            engine::Engine e;
            e.SetPrefs(engine::Prefs::Open(dir.path() / "prefs.sqlite"));
            engine::ServiceSettings settings;
            settings.dataDir = dir.path();
            settings.analyticsUrl = collector.url();
            // The services are configured before the launch, so the first events already go to the
            // collector.
            e.services().Configure(settings);
            app::LaunchGame(e, level);
            ASSERT_NE(AnalyticsManager::THIS, nullptr);
            ASSERT_NE(RemoteConfigManager::THIS, nullptr);
            ASSERT_NE(GuidManager::THIS, nullptr);
            if (level == 0) {
                // The local analytics is ready at once: the start scene hands over without waiting.
                ASSERT_TRUE(e.RunUntil([&e] { return e.activeScene().name() == "game"; }, 60 * 5));
                // The wait above allows five seconds of frames; this tighter limit is what proves
                // the start scene did not sit out a delay.
                EXPECT_LT(e.clock().unscaledTime(), 0.5);
            }
            ASSERT_TRUE(e.RunUntil(
                [] { return LevelManager::THIS && LevelManager::THIS->gameStatus() == GameState::Playing; },
                60 * 30));
            // Sending to the collector takes real time, not the engine's clock, so the limit is on
            // the steady clock.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            auto* local = dynamic_cast<engine::LocalAnalytics*>(&e.services().analytics());
            ASSERT_NE(local, nullptr);
            // An empty queue is not enough while a send is under way, so both must be finished.
            // The frames keep the engine working meanwhile.
            while ((local->queue().Count() > 0 || local->sending()) &&
                   std::chrono::steady_clock::now() < until)
                e.Frame();
            // The manager must sit in the scene that outlives scene changes.
            EXPECT_EQ(e.Find("AnalyticsManager")->scene().name(), "DontDestroyOnLoad");
            EXPECT_FALSE(RemoteConfigManager::THIS->canShowAds()) << "the default forbids adverts";
        }
        testsupport::FreshStatics::Reset();
        const auto received = Received(dir.path() / "events.jsonl");
        // At least the three kinds counted below: the game open, the remote default and the level
        // start.
        ASSERT_GE(received.size(), 3u) << "level " << level;
        int gameOpens = 0, starts = 0, remote = 0;
        for (const auto& [kind, record] : received) {
            gameOpens += kind == "game_open";
            remote += kind == "orbis_remote_default";
            if (kind == "level_start") {
                ++starts;
                // rfind from position 0 is a prefix test. A launch with level 0 must report
                // "Level:1##user_id:" and one with level 3 "Level:3##user_id:"; what follows the
                // prefix is left open.
                EXPECT_EQ(record.rfind("Level:" + std::to_string(level == 0 ? 1 : level) + "##user_id:", 0),
                          0u)
                    << record;
            }
        }
        EXPECT_EQ(gameOpens, 1) << "level " << level;
        EXPECT_EQ(starts, 1) << "level " << level;
        EXPECT_EQ(remote, 1) << "level " << level;
    }
}

}  // namespace
