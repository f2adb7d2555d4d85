/*
 * Checks the analytics events down to their exact text, using a fake service that records what is
 * sent. The fixture fixes the clock and stores a known user identifier before any manager exists,
 * so the records can be compared as whole strings. Place creates the identifier manager and then
 * the analytics manager; the frames run afterwards let the dependency check finish and the
 * game-open event go out. Later tests send events directly, through the wallet or with a failing
 * service, and read the result from the fake or from the captured log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/sdk/fakes/FakeAnalytics.h"
#include "support/FreshStatics.h"
#include "tavorin/services/AnalyticsManager.h"
#include "tavorin/services/GuidManager.h"
#include "zestora/core/InitScript.h"
#include "zestora/system/DateTimeText.h"
#include "zestora/system/ServerTime.h"

namespace {

using Zestora::Scripts::System::DateTimeText;
using Zestora::Scripts::System::ServerTime;

// Stored in the prefs by SetUp, so GuidManager loads this identifier and does not create a random
// one.
constexpr const char* kUid = "0f8fad5b-d9cb-469f-a165-70867728950e";
// The moment set by the clock override in SetUp, in the form the records use; the two must be
// changed together.
constexpr const char* kTime = "12/24/2026 19:07:24";

class AnalyticsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The override is a static, not a member of this fixture, so it has to be in place before
        // an event is sent.
        ServerTime::deviceNowOverride = [] { return DateTimeText::Make(2026, 12, 24, 19, 7, 24); };
        auto analytics = std::make_unique<engine::FakeAnalytics>();
        // The pointer is taken before the move hands the fake to the engine's services; from then
        // on the fixture only borrows it.
        fake_ = analytics.get();
        engine_.services().SetAnalytics(std::move(analytics));
        engine_.prefs().SetString(GuidManager::USERGUID_VAULT_KEY, kUid);
    }
    // Creates the managers without running a frame, so a test can look at the state before the
    // dependency check has finished. GuidManager comes first because the events carry its
    // identifier.
    AnalyticsManager& Place() {
        engine_.activeScene().CreateObject("GuidManager").AddComponent<GuidManager>();
        auto& manager =
            engine_.activeScene().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
        return manager;
    }
    // The newest event as one string: name, content_type, item_id. With nothing sent it returns a
    // marker text, so a missing event fails a comparison readably and back() is not called on an
    // empty list.
    [[nodiscard]] std::string Last() const {
        if (fake_->sent.empty()) return "(nothing)";
        const auto& e = fake_->sent.back();
        return e.name + " " + e.Param("content_type") + " " + e.Param("item_id");
    }

    // Declared before engine_, so it is constructed first and destroyed after the engine and its
    // managers are gone.
    testsupport::FreshStatics fresh_;
    engine::Engine engine_;
    engine::FakeAnalytics* fake_ = nullptr;
};

TEST_F(AnalyticsManagerTest, StartingSetsThirtyFramesAndOpensTheGameOnceWhenReady) {
    engine::LogCapture log;
    AnalyticsManager& manager = Place();
    // The frame rate and the instance pointer are set on creation, before any frame; inited needs
    // the frames below.
    EXPECT_EQ(engine_.app().targetFrameRate(), 30);
    EXPECT_EQ(AnalyticsManager::THIS, &manager);
    EXPECT_FALSE(manager.inited);
    engine_.RunFrames(3);
    EXPECT_TRUE(manager.inited);
    EXPECT_TRUE(manager.opening);
    ASSERT_TRUE(manager.app.has_value());
    // Three frames have run and there is still one event, so the game-open is not repeated per
    // frame.
    ASSERT_EQ(fake_->sent.size(), 1u);
    EXPECT_EQ(Last(), std::string("select_content game_open user_id:") + kUid + "##event_time:" + kTime);
    EXPECT_TRUE(log.Contains(std::string("点击开始游戏 AnalyticsManager GameOpen userId") + kUid));
}

TEST_F(AnalyticsManagerTest, AFailedCheckLeavesItNotReadyAndSendsNoGameOpen) {
    // Set before Place, so that the check run by the manager already meets the missing dependency.
    fake_->status = engine::DependencyStatus::UnavailableMissing;
    engine::LogCapture log;
    AnalyticsManager& manager = Place();
    engine_.RunFrames(3);
    EXPECT_FALSE(manager.inited);
    EXPECT_TRUE(fake_->sent.empty());
    EXPECT_TRUE(log.Contains("UnavailableMissing"));
}

TEST_F(AnalyticsManagerTest, ACheckThatCannotStartIsLogged) {
    // Here the check fails to start at all, unlike the test above, where it runs and returns a bad
    // status.
    fake_->startError = "no service";
    engine::LogCapture log;
    AnalyticsManager& manager = Place();
    engine_.RunFrames(3);
    EXPECT_FALSE(manager.inited);
    EXPECT_TRUE(log.Contains("analytics init error :no service"));
}

TEST_F(AnalyticsManagerTest, InsideTheEditorTheGameOpenIsLeftOut) {
    engine_.app().SetEditor(true);
    AnalyticsManager& manager = Place();
    engine_.RunFrames(3);
    // The manager still becomes ready in the editor; just the event is held back.
    EXPECT_TRUE(manager.inited);
    EXPECT_TRUE(fake_->sent.empty());
}

TEST_F(AnalyticsManagerTest, EveryEventHasItsKindRecordAndLogLine) {
    // One row per event: the call, its content_type, the item_id pattern and the log line.
    // Patterns are compared character for character, separators included, so a change to an
    // event's text needs the same change here.
    struct Case {
        std::function<void(AnalyticsManager&)> send;
        std::string kind;
        std::string record;  // {u}: the identifier, {t}: the time
        // Left empty where the row checks no log line.
        std::string logLine;
    };
    const Case cases[] = {
        {[](auto& m) { m.PlayLevelOnClick(3); }, "level_start", "Level:3##user_id:{u}##event_time:{t}",
         "AnalyticsManager PlayLevelOnClick levelNum3"},
        {[](auto& m) { m.WinLevel(12); }, "level_success", "Level:12##user_id:{u}##event_time:{t}",
         "AnalyticsManager level_success levelNum12"},
        {[](auto& m) { m.LostLevel(4); }, "level_failed", "Level:4##user_id:{u}##event_time:{t}",
         "AnalyticsManager level_failed levelNum4"},
        {[](auto& m) { m.UseProp("7", "Bomb"); }, "use_prop",
         "Level:7##propName:Bombuser_id:{u}##event_time:{t}",
         "AnalyticsManager UseProp levelNum 7 propName:Bomb"},
        {[](auto& m) { m.SpinClick("ads_spin_3"); }, "ad_spin",
         "spin_type:ads_spin_3##user_id::{u}##event_time:{t}", ""},
        {[](auto& m) { m.DubbleSpinClick(); }, "ad_dubble_spin", "user_id::{u}##event_time:{t}",
         "AnalyticsManager DubbleSpinClick "},
        {[](auto& m) { m.OrbisRemoteDefault("0.1.0"); }, "orbis_remote_default",
         "apkVersion:0.1.0##user_id::{u}##event_time:{t}",
         "AnalyticsManager OrbisRemoteDefault apkVersion: 0.1.0"},
        {[](auto& m) { m.OrbisRemoteCatch("0.1.0"); }, "orbis_remote_catch",
         "apkVersion:0.1.0##user_id::{u}##event_time:{t}",
         "AnalyticsManager OrbisRemoteCatch apkVersion: 0.1.0"},
        {[](auto& m) { m.OrbisRemoteUpdate("audit_config_{}"); }, "orbis_remote_update",
         "apkVersion:audit_config_{}##user_id::{u}##event_time:{t}",
         "AnalyticsManager OrbisRemoteUpdate apkVersion: audit_config_{}"},
        {[](auto& m) { m.IapPaySuccessProductNull("gems_1"); }, "Iap_Pay_Success_Product_Null",
         "pid:gems_1##user_id:{u}event_time:{t}", "AnalyticsManager iap IapPaySuccessProductNull: gems_1"},
        {[](auto& m) { m.IapPayBuyBtnOnClick("gems_2"); }, "Iap_Pay_Buy_Btn_OnClick",
         "pid:gems_2##user_id:{u}##event_time{t}", "AnalyticsManager IapPayBuyBtnOnClick productId: gems_2"},
        {[](auto& m) { m.IapPaySuccessProductSuccess("gems_3"); }, "Iap_Pay_Success_Product_Success",
         "pid:gems_3##user_id:{u}##event_time{t}",
         "AnalyticsManager IapPaySuccessProductSuccess productId: gems_3"},
        {[](auto& m) { m.adCoinFreeOnClick(); }, "Ad_Coin_Free_On_Click", "user_id:{u}##event_time:{t}", ""},
        {[](auto& m) { m.addFive("ads"); }, "ad_five", "five_type:ads##user_id:{u}##event_time:{t}",
         "AnalyticsManager addFive: ads"},
        {[](auto& m) { m.addLife(); }, "ad_life", "user_id:{u}##event_time:{t}",
         "AnalyticsManager addLife: "},
        {[](auto& m) { m.GameOpen(); }, "game_open", "user_id:{u}##event_time:{t}",
         std::string("点击开始游戏 AnalyticsManager GameOpen userId") + kUid},
    };
    AnalyticsManager& manager = Place();
    // Gets the manager ready before the table runs. The game-open event sent here does no harm,
    // because Last reads just the newest event.
    engine_.RunFrames(2);
    for (const Case& c : cases) {
        std::string record = c.record;
        // Replaces the three characters of the placeholder. Each record must contain both {u} and
        // {t}: if find returned npos, replace would throw std::out_of_range.
        record.replace(record.find("{u}"), 3, kUid);
        record.replace(record.find("{t}"), 3, kTime);
        // A new capture for each row makes the first captured line the one this call wrote.
        engine::LogCapture log;
        c.send(manager);
        EXPECT_EQ(Last(), "select_content " + c.kind + " " + record);
        // The size is asserted before the two parameters are indexed; their order is part of the
        // check.
        ASSERT_EQ(fake_->sent.back().parameters.size(), 2u);
        EXPECT_EQ(fake_->sent.back().parameters[0].name, "content_type");
        EXPECT_EQ(fake_->sent.back().parameters[1].name, "item_id");
        if (!c.logLine.empty()) {
            ASSERT_FALSE(log.Lines().empty()) << c.kind;
            EXPECT_EQ(log.Lines().front(), c.logLine);
        }
    }
}

TEST_F(AnalyticsManagerTest, AFailedSendIsLoggedAndNeverReachesTheCaller) {
    AnalyticsManager& manager = Place();
    engine_.RunFrames(2);
    // Set after the start-up frames, so the game-open goes through and the failure falls on
    // WinLevel.
    fake_->sendError = "disk full";
    engine::LogCapture log;
    // An exception leaving this call would fail the test, so reaching the next line is half of the
    // check.
    manager.WinLevel(2);
    EXPECT_TRUE(log.Contains("disk full"));
}

TEST_F(AnalyticsManagerTest, TheWalletsPurchaseReportsReachIt) {
    using Zestora::Scripts::Core::InitScript;
    Place();
    engine_.RunFrames(2);
    auto& wallet = engine_.activeScene()
                       .CreateObject("InitScript")
                       .AddComponent<InitScript>(Zestora::Scripts::Core::InitScriptSettings{});
    // No purchased gems are waiting yet, so the wallet reports the Product_Null event.
    wallet.PurchaseSucceded("pack_small");
    EXPECT_EQ(Last(), std::string("select_content Iap_Pay_Success_Product_Null pid:pack_small##user_id:") +
                          kUid + "event_time:" + kTime);
    // With a gift of 5 gems waiting, the same call reports Product_Success instead.
    InitScript::waitedPurchaseGems = Zestora::Scripts::Core::TavShopGiftDTO{.gems = 5};
    wallet.PurchaseSucceded("pack_big");
    EXPECT_EQ(Last(), std::string("select_content Iap_Pay_Success_Product_Success pid:pack_big##user_id:") +
                          kUid + "##event_time" + kTime);
}

TEST_F(AnalyticsManagerTest, TheFrameworkReachesItThroughItsInterface) {
    AnalyticsManager& manager = Place();
    EXPECT_EQ(Zestora::Scripts::Core::IAnalyticsManager::instance, &manager);
    ASSERT_NE(engine_.Find("AnalyticsManager"), nullptr);
    // Destroying the object must clear both static pointers, or the framework would go on calling
    // a dead manager. The frame run afterwards lets the destruction take effect.
    engine_.Find("AnalyticsManager")->Destroy();
    engine_.RunFrames(1);
    EXPECT_EQ(Zestora::Scripts::Core::IAnalyticsManager::instance, nullptr);
    EXPECT_EQ(AnalyticsManager::THIS, nullptr);
}

}  // namespace
