/*
 * Checks how a remotely served text decides whether adverts are shown. The fixture puts fakes
 * behind the engine's services, and Place creates the three managers and runs the frame in which
 * the first fetch happens. Tests then play the service's side with Answer, giving an origin and a
 * text, and look at the advert switch, the not-audit event, the number of fetches and the
 * analytics records. Bad, empty and repeated answers are covered, as are the editor and a second
 * copy of the manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/sdk/fakes/FakeAnalytics.h"
#include "engine/sdk/fakes/FakeRemoteConfig.h"
#include "tavorin/services/AnalyticsManager.h"
#include "tavorin/services/GuidManager.h"
#include "tavorin/services/RemoteConfigManager.h"

namespace {

using engine::ConfigOrigin;

// Comes from a build macro, so the expected texts follow the version being built.
const std::string kVersion = TAVORIN_VERSION;

// The three persistent managers on fake services; the first frame has run (Init has fetched).
class RemoteConfigManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto remote = std::make_unique<engine::FakeRemoteConfig>();
        // Both fakes are borrowed: the pointers are taken before ownership moves to the engine's
        // services.
        remote_ = remote.get();
        engine_.services().SetRemoteConfig(std::move(remote));
        auto analytics = std::make_unique<engine::FakeAnalytics>();
        analytics_ = analytics.get();
        engine_.services().SetAnalytics(std::move(analytics));
    }
    // Creates the managers in the order identifier, analytics, configuration, and adds the
    // listener before the first frame so that no event is missed. On return one fetch has been
    // made and no answer given.
    RemoteConfigManager& Place() {
        engine::Scene& scene = engine_.activeScene();
        scene.CreateObject("GuidManager").AddComponent<GuidManager>();
        scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
        auto& manager = scene.CreateObject("RemoteConfigManager").AddComponent<RemoteConfigManager>();
        manager.notAuditEvent.Add([this] { ++notAudit_; });
        engine_.RunFrames(1);
        analytics_->sent.clear();  // the game-open event
        return manager;
    }
    // Delivers an answer as the service would, with the text under the single key audit_config.
    void Answer(ConfigOrigin origin, const std::string& text) {
        engine::FakeRemoteConfig::Values values;
        values["audit_config"] = text;
        remote_->Answer(origin, std::move(values));
    }
    // The record texts of the remote-configuration events sent so far.
    [[nodiscard]] std::vector<std::string> RemoteEvents() const {
        // rfind with position 0 can match just at the start, so this keeps the events whose kind
        // begins with orbis_remote_.
        std::vector<std::string> out;
        for (const auto& e : analytics_->sent)
            if (e.Param("content_type").rfind("orbis_remote_", 0) == 0)
                out.push_back(e.Param("content_type") + " " + e.Param("item_id"));
        return out;
    }

    engine::Engine engine_;
    engine::FakeRemoteConfig* remote_ = nullptr;
    engine::FakeAnalytics* analytics_ = nullptr;
    int notAudit_ = 0;
};

TEST_F(RemoteConfigManagerTest, AFirstLaunchWithoutNetworkParsesTheDefaultAndShowsNoAdverts) {
    // A separate engine with its own services; the fixture's fakes take no part in this test.
    engine::Engine e;  // the local services: no address, no cache
    engine::LogCapture log;
    e.activeScene().CreateObject("GuidManager").AddComponent<GuidManager>();
    auto& manager = e.activeScene().CreateObject("RemoteConfigManager").AddComponent<RemoteConfigManager>();
    // The default text is there on creation, before any frame; the parsed object is checked after
    // the frames.
    EXPECT_EQ(manager.audit_config, "{\"canShowAds\":0, \"auditing_apk_version\":[]}");
    e.RunFrames(3);
    ASSERT_TRUE(manager.auditConfigDTO.has_value());
    EXPECT_EQ(manager.auditConfigDTO->canShowAds, 0);
    EXPECT_FALSE(manager.canShowAds());
    EXPECT_EQ(e.services().remoteConfig().origin(), ConfigOrigin::Default);
    EXPECT_TRUE(log.Contains("Default setting ：{\"canShowAds\":0, \"auditing_apk_version\":[]}"));
    EXPECT_TRUE(log.Contains("是否展示bannerAds？ auditCheck show: False"));
    EXPECT_TRUE(log.Contains("获取远程之后的配置对象"));
}

TEST_F(RemoteConfigManagerTest, InitTellsTheUserIdAndFetchesWithZeroAttributes) {
    Place();
    EXPECT_EQ(remote_->fetches, 1);
    ASSERT_NE(GuidManager::THIS, nullptr);
    EXPECT_EQ(remote_->customUserId, GuidManager::THIS->UserGuid());
    EXPECT_FALSE(remote_->lastUser.expansionFlag);
}

TEST_F(RemoteConfigManagerTest, TheSwitchAndTheVersionListDecideTheAdverts) {
    struct Case {
        std::string text;
        bool show;
    };
    // Adverts need a switch other than 0 and a version list without this exact version. A missing
    // list counts as empty, a missing switch as off, 7 as on, and unknown keys are ignored. The
    // -beta row shows that whole versions are compared, not prefixes.
    const Case cases[] = {
        {"{\"canShowAds\":1, \"auditing_apk_version\":[]}", true},
        {"{\"canShowAds\":1, \"auditing_apk_version\":[\"" + kVersion + "\"]}", false},
        {"{\"canShowAds\":1, \"auditing_apk_version\":[\"9.9.9\", \"\"]}", true},
        {"{\"canShowAds\":1, \"auditing_apk_version\":[\"" + kVersion + "-beta\"]}", true},
        {"{\"canShowAds\":1}", true},
        {"{\"canShowAds\":7, \"extra\":{\"x\":1}}", true},
        {"{\"auditing_apk_version\":[]}", false},
        {"{\"canShowAds\":0, \"auditing_apk_version\":[]}", false},
    };
    RemoteConfigManager& manager = Place();
    for (const Case& c : cases) {
        notAudit_ = 0;
        Answer(ConfigOrigin::Remote, c.text);
        EXPECT_EQ(manager.canShowAds(), c.show) << c.text;
        // Rows three to six all allow adverts and each fires the event once, so it follows every
        // such answer and not just a change from off to on.
        EXPECT_EQ(notAudit_, c.show ? 1 : 0) << c.text;
    }
}

TEST_F(RemoteConfigManagerTest, EachOriginLogsAndReportsItsOwnEvent) {
    const std::string text = "{\"canShowAds\":1, \"auditing_apk_version\":[]}";
    engine::LogCapture log;
    Place();
    const std::string uid = GuidManager::THIS->UserGuid();
    // The same text three times, so any difference between the logs and events comes from the
    // origin alone.
    Answer(ConfigOrigin::Default, text);
    Answer(ConfigOrigin::Cached, text);
    Answer(ConfigOrigin::Remote, text);
    EXPECT_TRUE(log.Contains(
        "No settings loaded this session; using cached values from a previous session. audit_config ：" +
        text));
    EXPECT_TRUE(log.Contains("New settings loaded this session; update values accordingly.audit_config:" +
                             text + " 应用app version:" + kVersion));
    const std::vector<std::string> events = RemoteEvents();
    ASSERT_EQ(events.size(), 3u);
    // Compared as a prefix that stops before the time, because this fixture does not fix the
    // clock.
    EXPECT_EQ(events[0].rfind(
                  "orbis_remote_default apkVersion:" + kVersion + "##user_id::" + uid + "##event_time:", 0),
              0u);
    EXPECT_EQ(events[1].rfind(
                  "orbis_remote_catch apkVersion:" + kVersion + "##user_id::" + uid + "##event_time:", 0),
              0u);
    // For a remote answer the apkVersion field carries the received text and not the app version.
    EXPECT_EQ(events[2].rfind("orbis_remote_update apkVersion:audit_config_" + text + "##user_id::" + uid, 0),
              0u);
}

TEST_F(RemoteConfigManagerTest, AnEmptyAnswerBringsExactlyOneMoreFetchInTheRun) {
    RemoteConfigManager& manager = Place();
    ASSERT_EQ(remote_->fetches, 1);
    // The first empty answer raises the fetches from 1 to 2; the next three add none. Without that
    // limit a service that keeps answering with nothing would be asked forever.
    for (int i = 0; i < 4; ++i) Answer(ConfigOrigin::Remote, "");
    EXPECT_EQ(remote_->fetches, 2);
    EXPECT_FALSE(manager.auditConfigDTO.has_value());
    EXPECT_FALSE(manager.oneStart);
    // The spent retry also holds for an empty answer of another origin.
    Answer(ConfigOrigin::Cached, "");
    EXPECT_EQ(remote_->fetches, 2);
}

TEST_F(RemoteConfigManagerTest, AnInvalidTextKeepsTheConfigurationInForce) {
    RemoteConfigManager& manager = Place();
    // A valid configuration with adverts on comes first, so that losing it to a bad text would
    // show.
    Answer(ConfigOrigin::Remote, "{\"canShowAds\":1, \"auditing_apk_version\":[]}");
    ASSERT_TRUE(manager.canShowAds());
    // In order: broken syntax, an array at the top, a string as the switch, a fraction, a number
    // in the version list, and a value beyond the 32-bit int range.
    for (const char* bad : {"{not json", "[1,2]", "{\"canShowAds\":\"yes\"}", "{\"canShowAds\":1.5}",
                            "{\"auditing_apk_version\":[1]}", "{\"canShowAds\":99999999999}"}) {
        engine::LogCapture log;
        notAudit_ = 0;
        Answer(ConfigOrigin::Remote, bad);
        EXPECT_TRUE(manager.canShowAds()) << bad;
        EXPECT_EQ(log.Count("audit_config is not a valid configuration"), 1u) << bad;
        EXPECT_FALSE(log.Contains("auditCheck show")) << bad;
        EXPECT_FALSE(log.Contains("获取远程之后的配置对象")) << bad;
        // A rejected text does not announce the old configuration again, even though that one
        // allows adverts.
        EXPECT_EQ(notAudit_, 0) << bad;
    }
}

TEST_F(RemoteConfigManagerTest, TheMapAsksAgainOnlyWhileNothingIsParsedAndANetworkIsThere) {
    RemoteConfigManager& manager = Place();
    // The network is made reachable first, so the missing fetch below cannot be put down to being
    // offline.
    engine_.net().SetReachabilityOverride(engine::Reachability::ReachableViaLocalArea);
    manager.OnMapCheck();
    EXPECT_EQ(remote_->fetches, 1) << "the default text is parsed";
    // The first empty answer uses up the automatic retry, which is fetch 2; the second leaves
    // nothing parsed and no request under way by itself.
    Answer(ConfigOrigin::Remote, "");
    Answer(ConfigOrigin::Remote, "");
    ASSERT_EQ(remote_->fetches, 2);
    engine_.net().SetReachabilityOverride(engine::Reachability::NotReachable);
    manager.OnMapCheck();
    EXPECT_EQ(remote_->fetches, 2);
    engine_.net().SetReachabilityOverride(engine::Reachability::ReachableViaLocalArea);
    // Nothing parsed and a network present: both conditions hold, so the map check makes fetch 3.
    manager.OnMapCheck();
    EXPECT_EQ(remote_->fetches, 3);
    notAudit_ = 0;
    Answer(ConfigOrigin::Remote, "{\"canShowAds\":1}");
    EXPECT_EQ(notAudit_, 1) << "one subscription after a repeated Init";
}

TEST_F(RemoteConfigManagerTest, InsideTheEditorNoEventIsSent) {
    // Set before Place, so the start-up frame is covered as well as the two answers.
    engine_.app().SetEditor(true);
    Place();
    Answer(ConfigOrigin::Default, "");
    Answer(ConfigOrigin::Remote, "{\"canShowAds\":1}");
    EXPECT_TRUE(analytics_->sent.empty());
}

TEST_F(RemoteConfigManagerTest, ASecondCopyDestroysItselfAndTheFirstSurvivesSceneLoads) {
    RemoteConfigManager& first = Place();
    engine_.activeScene().CreateObject("Copy").AddComponent<RemoteConfigManager>();
    // The next scene is empty, so a manager found after the load must have survived from the first
    // scene.
    engine_.RegisterScene("next", [](engine::Scene&) {});
    engine_.LoadScene("next");
    engine_.RunFrames(2);
    EXPECT_EQ(RemoteConfigManager::THIS, &first);
    // Still one fetch: neither the second copy nor the scene load started another.
    EXPECT_EQ(remote_->fetches, 1);
    EXPECT_EQ(engine_.Find("Copy"), nullptr);
    EXPECT_NE(engine_.Find("RemoteConfigManager"), nullptr);
}

}  // namespace
