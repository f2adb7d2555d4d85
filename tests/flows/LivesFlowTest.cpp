#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameScene.h"
#include "app/StartScene.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/ui/UiText.h"
#include "flows/FlowWorld.h"
#include "support/FreshStatics.h"
#include "support/LoopbackHttpServer.h"
#include "tavorin/loading/LoadingStartManager.h"
#include "zestora/core/CrosssceneData.h"
#include "zestora/core/GUIUtils.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/core/LevelRestart.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/items/Item.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/menus/LeaveConfirm.h"
#include "zestora/menus/LiveShop.h"
#include "zestora/menus/MenuPause.h"
#include "zestora/menus/MenuPlay.h"
#include "zestora/menus/MenuPopup.h"
#include "zestora/system/MenuReference.h"
#include "zestora/system/ServerTime.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

using namespace std::chrono_literals;
namespace Core = Zestora::Scripts::Core;
namespace Menus = Zestora::Scripts::Menus;
using Core::GameState;
using Core::InitScript;
using Core::LevelManager;
using Zestora::Scripts::System::DateTime;
using Zestora::Scripts::System::DateTimeText;
using Zestora::Scripts::System::ServerTime;

constexpr int kSecond = 60;       // frames
constexpr float kInterval = 960;  // the shipped restore interval of one life
const DateTime kDeviceNow = DateTimeText::Make(2030, 6, 7, 8, 9, 10);

// A returning player's launches of the shipped game on one data folder, on a pinned device clock.
class LivesFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("tavorin-lives-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        std::filesystem::copy(engine::Assets::FindDefaultRoot(), root_ / "assets",
                              std::filesystem::copy_options::recursive);
        std::filesystem::remove_all(root_ / "assets" / "Levels");
        for (const char* level : {"Levels/Level_1", "Levels/Level_2", "Levels/Level_3"})
            WriteAsset(level, flowtest::FlowWorld::Level({{". . . .", ". . . .", ". . . .", ". . . ."}}, 5));
        WriteAsset("Levels/LevelConfigs", {{"levels", nlohmann::json::array()}});
    }
    void TearDown() override {
        engine_.reset();
        testsupport::FreshStatics::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    void WriteAsset(const std::string& path, const nlohmann::json& content) {
        const std::filesystem::path file = root_ / "assets" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << content.dump(2);
    }
    // What a player who reached level 2 left in the store: lives, gems and the time of leaving.
    void Store(int lives, int gems, const std::string& exitText) {
        auto prefs = engine::Prefs::Open(root_ / "data" / "prefs.sqlite");
        for (auto [key, value] : {std::pair{"Lauched", 1},
                                  {"OpenLevel", 2},
                                  {"next_level", 2},
                                  {"Level.001.StarsCount", 2},
                                  {"Lifes", lives},
                                  {"Gems", gems}})
            prefs->SetInt(key, value);
        prefs->SetFloat(PrefKeys::RestLifeTimer, 0);
        prefs->SetString(PrefKeys::DateOfExit, exitText);
        ASSERT_TRUE(prefs->Save());
    }
    // The device clock: kDeviceNow when the test starts, then on with the game's virtual time.
    [[nodiscard]] DateTime DeviceNow() const {
        const double played = engine_ ? engine_->clock().unscaledTime() : 0.0;
        return deviceBase_ + std::chrono::seconds(static_cast<long long>(played));
    }
    // Starts the game from the start scene and waits until the map is shown.
    void Launch(bool toTheMap = true) {
        deviceBase_ = DeviceNow();
        engine_.reset();
        testsupport::FreshStatics::Reset();
        ServerTime::deviceNowOverride = [this] { return DeviceNow(); };
        engine::EngineOptions options;
        options.assetsRoot = root_ / "assets";
        engine_ = std::make_unique<engine::Engine>(options);
        engine_->SetPrefs(engine::Prefs::Open(root_ / "data" / "prefs.sqlite"));
        app::RegisterPlayerLaunch(*engine_);
        engine_->LoadSceneNow("start");
        if (toTheMap) OnTheMap();
    }
    // Waits for the map of a newly loaded scene and its first received time.
    void OnTheMap() {
        ASSERT_TRUE(engine_->RunUntil(
            [] {
                return LevelManager::THIS && LevelManager::THIS->gameStatus() == GameState::Map &&
                       ServerTime::THIS && ServerTime::THIS->dateReceived;
            },
            2'000'000));
        engine_->RunFrames(2);
    }
    // The text of a UI object under the map or the level menus.
    static std::string Text(const char* path) {
        engine::GameObject* map = LevelManager::THIS ? LevelManager::THIS->levelsMap.get() : nullptr;
        engine::GameObject* object = map ? map->Find(path) : nullptr;
        auto* menus = Zestora::Scripts::System::MenuReference::THIS;
        if (!object && menus) object = menus->gameObject().Find(path);
        auto* text = object ? object->GetComponent<engine::UiText>() : nullptr;
        return text ? text->text : "<none>";
    }
    static std::string Countdown() { return Text("MapCanvas/TopBar/Lives/Timer"); }
    // Seconds shown by a "mm:ss" countdown.
    static int Shown(const std::string& text) {
        int minutes = -1, seconds = -1;
        if (std::sscanf(text.c_str(), "%d:%d", &minutes, &seconds) != 2) return -1;
        return minutes * 60 + seconds;
    }
    [[nodiscard]] static bool LiveShopOpen() {
        return Menus::LiveShop::THIS && Menus::LiveShop::THIS->gameObject().activeInHierarchy();
    }
    // Starts level 2 from its start menu, plays for `seconds` and goes back to the map from the
    // pause menu.
    void PlayAndLeave(double seconds = 1) {
        InitScript::OpenMenuPlay(2);
        ASSERT_TRUE(engine_->RunUntil(
            [] { return Menus::MenuPlay::THIS && Menus::MenuPlay::THIS->isActiveAndEnabled(); },
            5 * kSecond));
        engine_->RunSeconds(0.5);
        Menus::MenuPlay::THIS->PlayClicked();
        ASSERT_TRUE(engine_->RunUntil([] { return LevelManager::THIS->gameStatus() == GameState::Playing; },
                                      20 * kSecond));
        engine_->RunSeconds(seconds);
        engine_->activeScene().CreateObject("PlayedScene");
        Menus::MenuPause::Open();
        ASSERT_TRUE(
            engine_->RunUntil([] { return Menus::MenuPause::THIS->isActiveAndEnabled(); }, 5 * kSecond));
        engine_->RunSeconds(0.5);
        Menus::MenuPause::THIS->MapClicked();
        // Leaving a level under way loses its life, so the game asks first.
        if (Menus::LeaveConfirm::IsOpen()) Menus::LeaveConfirm::THIS->LeaveClicked();
        ASSERT_TRUE(engine_->RunUntil(
            [this] { return LevelManager::THIS && !engine_->activeScene().Find("PlayedScene"); },
            10 * kSecond));
        OnTheMap();
    }

    std::filesystem::path root_;
    std::unique_ptr<engine::Engine> engine_;
    DateTime deviceBase_ = kDeviceNow;
};

TEST_F(LivesFlowTest, LivesComeBackForTheTimeAwayAndTickOnTheMapUntilFull) {
    Store(0, 0, DateTimeText::Format(kDeviceNow - 31min));
    Launch();
    // 31 minutes away give one life (one interval is 16 minutes) and a fresh interval.
    EXPECT_EQ(InitScript::lifes(), 1);
    EXPECT_EQ(engine_->prefs().GetInt(PrefKeys::Lifes), 1);
    EXPECT_EQ(Text("MapCanvas/TopBar/Lives/Count"), "1");
    const int first = Shown(Countdown());
    EXPECT_GE(first, static_cast<int>(kInterval) - 2) << Countdown();
    EXPECT_LE(first, static_cast<int>(kInterval)) << Countdown();

    engine_->RunSeconds(10);
    EXPECT_NEAR(Shown(Countdown()), first - 10, 1) << Countdown();

    // The remaining four intervals on the map bring every life back.
    engine_->RunSeconds(4 * kInterval);
    EXPECT_EQ(InitScript::lifes(), 5);
    EXPECT_EQ(Countdown(), "   Full");
    EXPECT_EQ(Text("MapCanvas/TopBar/Lives/Count"), "5");
    EXPECT_EQ(engine_->prefs().GetInt(PrefKeys::Lifes), 5);
}

// Time spent in a level counts for the next life like time on the map or away.
TEST_F(LivesFlowTest, TimeInALevelCountsForTheNextLife) {
    Store(5, 0, DateTimeText::Format(kDeviceNow - 60s));
    Launch();
    EXPECT_EQ(Countdown(), "   Full");
    PlayAndLeave(300);
    EXPECT_EQ(InitScript::lifes(), 4);
    EXPECT_NEAR(Shown(Countdown()), kInterval - 300, 5) << Countdown();
}

TEST_F(LivesFlowTest, NoLivesAndNoGemsWaitForTheNextLifeInTheLifeShop) {
    Store(0, 0, DateTimeText::Format(kDeviceNow - 60s));
    Launch();
    ASSERT_EQ(InitScript::lifes(), 0);
    EXPECT_NEAR(Shown(Countdown()), kInterval - 60, 2) << Countdown();

    // Play with no life opens the life shop; its refill is out of reach.
    InitScript::OpenMenuPlay(2);
    ASSERT_TRUE(engine_->RunUntil(
        [] { return Menus::MenuPlay::THIS && Menus::MenuPlay::THIS->isActiveAndEnabled(); }, 5 * kSecond));
    Menus::MenuPlay::THIS->PlayClicked();
    ASSERT_TRUE(engine_->RunUntil([] { return LiveShopOpen(); }, 5 * kSecond));
    engine_->RunSeconds(1);
    Menus::LiveShop::THIS->BuyClicked();
    EXPECT_EQ(InitScript::lifes(), 0);
    EXPECT_EQ(LevelManager::THIS->gameStatus(), GameState::Map);

    // The shop and the header both show the countdown, and it runs at the pace of the clock.
    const char* shopTimer = "LiveShop/Panel/Lives/TimerBadge/Timer";
    EXPECT_EQ(Text(shopTimer), Countdown());
    const int before = Shown(Text(shopTimer));
    engine_->RunSeconds(20);
    EXPECT_NEAR(Shown(Text(shopTimer)), before - 20, 1) << Text(shopTimer);

    // The next life comes, and with it the level.
    engine_->RunSeconds(static_cast<double>(before));
    EXPECT_EQ(InitScript::lifes(), 1);
    Menus::LiveShop::THIS->CloseClicked();
    ASSERT_TRUE(engine_->RunUntil([] { return !LiveShopOpen(); }, 5 * kSecond));
    Menus::MenuPlay::THIS->PlayClicked();
    ASSERT_TRUE(engine_->RunUntil([] { return LevelManager::THIS->gameStatus() == GameState::Playing; },
                                  20 * kSecond));
    EXPECT_EQ(InitScript::lifes(), 0);
}

TEST_F(LivesFlowTest, AFirstLaunchSeedsTheSoundSwitchesAndFullLives) {
    Launch(false);
    ASSERT_TRUE(engine_->RunUntil([] { return LevelManager::THIS && InitScript::Instance; }, 10 * kSecond));
    for (const char* key : {"music_on", "sound_on", "Music", "Sound", "Lauched"})
        EXPECT_EQ(engine_->prefs().GetInt(key, -1), 1) << key;
    EXPECT_EQ(InitScript::lifes(), 5);
    EXPECT_FALSE(engine_->prefs().HasUnsavedChanges());
}

TEST_F(LivesFlowTest, TheTimeServerIsAskedOncePerMapEntryAndGarbageFallsBackToTheDeviceTime) {
    testsupport::LoopbackHttpServer server;
    ASSERT_TRUE(server.listening());
    testsupport::LoopbackRoute answer;
    answer.body = "2024-03-05 17:04:09";
    server.Route("/time", answer);
    WriteAsset("Configs/ServerTimeSettings", {{"endpoint", server.url("/time")}, {"timeoutSeconds", 2.0}});
    const DateTime serverNow = DateTimeText::Make(2024, 3, 5, 17, 4, 9);
    Store(3, 0, DateTimeText::Format(serverNow - 300s));

    // The server's time, not the device's, settles the five minutes away.
    Launch();
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(ServerTime::THIS->serverTime, serverNow);
    EXPECT_NEAR(Shown(Countdown()), kInterval - 300, 2) << Countdown();

    PlayAndLeave();
    EXPECT_EQ(server.requestCount(), 2u);
    engine_->RunSeconds(5);
    EXPECT_EQ(server.requestCount(), 2u);

    // An answer that is no date: the device time is used and the timer still runs.
    testsupport::LoopbackRoute garbage;
    garbage.body = "<html>Service Unavailable</html>";
    server.Route("/time", garbage);
    engine::LogCapture log;
    PlayAndLeave();
    EXPECT_EQ(server.requestCount(), 3u);
    EXPECT_TRUE(ServerTime::THIS->dateReceived);
    EXPECT_LE(std::chrono::abs(ServerTime::THIS->serverTime - DeviceNow()), 2s);
    EXPECT_TRUE(log.Contains("ServerTime: answer is not a date, using the device time"));
    // Years later by the device clock, every life is back.
    EXPECT_EQ(InitScript::lifes(), 5);
    EXPECT_EQ(Countdown(), "   Full");
}

}  // namespace
