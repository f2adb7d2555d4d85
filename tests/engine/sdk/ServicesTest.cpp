/*
 * Covers how the engine holds its services and how their settings are loaded. The first tests
 * replace the local services with fakes, restore them with Reset, and check that a frame of the
 * engine pumps whatever service is in place. The others load ServiceSettings from the shipped
 * document, from a preloaded one, and with environment variables set, which take precedence over
 * the document's addresses.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/Engine.h"
#include "engine/sdk/LocalAnalytics.h"
#include "engine/sdk/LocalRemoteConfig.h"
#include "engine/sdk/Services.h"
#include "engine/sdk/fakes/FakeAnalytics.h"
#include "engine/sdk/fakes/FakeRemoteConfig.h"

namespace {

TEST(Services, FakesStandInUntilResetPutsTheLocalOnesBack) {
    engine::Engine e;
    // The cast gives null for any other type, so it shows which implementation stands behind the
    // interface.
    EXPECT_NE(dynamic_cast<engine::LocalRemoteConfig*>(&e.services().remoteConfig()), nullptr);
    EXPECT_NE(dynamic_cast<engine::LocalAnalytics*>(&e.services().analytics()), nullptr);
    e.services().SetRemoteConfig(std::make_unique<engine::FakeRemoteConfig>());
    e.services().SetAnalytics(std::make_unique<engine::FakeAnalytics>());
    EXPECT_NE(dynamic_cast<engine::FakeRemoteConfig*>(&e.services().remoteConfig()), nullptr);
    EXPECT_NE(dynamic_cast<engine::FakeAnalytics*>(&e.services().analytics()), nullptr);
    e.services().Reset();
    EXPECT_NE(dynamic_cast<engine::LocalRemoteConfig*>(&e.services().remoteConfig()), nullptr);
    EXPECT_NE(dynamic_cast<engine::LocalAnalytics*>(&e.services().analytics()), nullptr);
}

TEST(Services, TheEngineFramePumpsThem) {
    engine::Engine e;
    auto fake = std::make_unique<engine::FakeRemoteConfig>();
    // Taken before ownership moves to the services. Moving the unique_ptr leaves the object where
    // it is, so the reference stays valid while the services hold the fake.
    engine::FakeRemoteConfig& remote = *fake;
    remote.autoAnswer = engine::ConfigOrigin::Remote;
    e.services().SetRemoteConfig(std::move(fake));
    int answers = 0;
    auto subscription =
        remote.FetchCompleted.Subscribe([&](const engine::ConfigFetchResponse&) { ++answers; });
    remote.FetchConfigs({}, {});
    // Nothing in the test pumps the fake directly, so the answer can only come from the engine's
    // frame.
    e.Frame();
    EXPECT_EQ(answers, 1);
}

class ServiceSettingsTest : public ::testing::Test {
protected:
    // The environment belongs to the whole process. Variables left set would replace the empty
    // addresses that the shipped settings test expects.
    void TearDown() override {
        unsetenv("TAVORIN_REMOTE_CONFIG_URL");
        unsetenv("TAVORIN_ANALYTICS_URL");
    }
};

TEST_F(ServiceSettingsTest, TheShippedSettingsNameNoAddress) {
    engine::Engine e;
    const engine::ServiceSettings settings = engine::ServiceSettings::Load(e.assets(), "/tmp/d");
    EXPECT_EQ(settings.remoteConfigUrl, "");
    EXPECT_EQ(settings.analyticsUrl, "");
    EXPECT_EQ(settings.analyticsMaxQueued, 10000);
    EXPECT_EQ(settings.dataDir, "/tmp/d");
}

TEST_F(ServiceSettingsTest, TheEnvironmentReplacesTheAddressesAndBadLimitsFallBack) {
    engine::Engine e;
    // Supplies the document for this path, so Load reads these values in place of the shipped
    // ones.
    e.assets().Preload(engine::ServiceSettings::kPath, {{"remoteConfigUrl", "file:///a.json"},
                                                        {"analyticsUrl", "http://127.0.0.1:1/a"},
                                                        {"analyticsMaxQueued", 0},
                                                        {"analyticsBatchSize", 5}});
    engine::ServiceSettings settings = engine::ServiceSettings::Load(e.assets(), {});
    EXPECT_EQ(settings.remoteConfigUrl, "file:///a.json");
    // A limit of 0 is not accepted and the default of 10000 is used, while the valid batch size of
    // 5 is kept.
    EXPECT_EQ(settings.analyticsMaxQueued, 10000);
    EXPECT_EQ(settings.analyticsBatchSize, 5);
    // The last argument, 1, overwrites a value that is already set.
    setenv("TAVORIN_REMOTE_CONFIG_URL", "http://127.0.0.1:2/config", 1);
    setenv("TAVORIN_ANALYTICS_URL", "http://127.0.0.1:3/events", 1);
    // Loaded again because the variables are read during Load; the settings made earlier do not
    // change.
    settings = engine::ServiceSettings::Load(e.assets(), {});
    EXPECT_EQ(settings.remoteConfigUrl, "http://127.0.0.1:2/config");
    EXPECT_EQ(settings.analyticsUrl, "http://127.0.0.1:3/events");
}

}  // namespace
