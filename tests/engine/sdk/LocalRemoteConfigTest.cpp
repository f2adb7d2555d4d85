/*
 * Tests how LocalRemoteConfig chooses between a fetched document, its cached copy and the
 * defaults. The fixture's Run builds a new config object each time on the same folder, so the
 * cache file is what links one run to the next. A good answer is remote and gets cached; a failed
 * or unusable one falls back to the cache, or to the defaults when no usable cache exists. The
 * HTTP cases use a loopback server whose route can be replaced between runs.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/net/Net.h"
#include "engine/sdk/LocalRemoteConfig.h"
#include "support/LoopbackHttpServer.h"
#include "support/ServiceTestSupport.h"

namespace {

using engine::ConfigOrigin;
using engine::LocalRemoteConfig;
using testsupport::LoopbackHttpServer;
using testsupport::LoopbackRoute;

// The value of audit_config is a string that itself holds JSON, hence the escaped quotes.
// GetString returns the inner text with the escapes removed, while the cache file holds the
// document exactly as written here.
const std::string kGood = R"({"audit_config": "{\"canShowAds\":1, \"auditing_apk_version\":[]}"})";

LoopbackRoute Answer(int status, std::string body) {
    LoopbackRoute route;
    route.status = status;
    route.body = std::move(body);
    return route;
}

class LocalRemoteConfigTest : public ::testing::Test {
protected:
    // One run of the game against `url`: a fetch, pumped until it is answered.
    std::optional<ConfigOrigin> Run(const std::string& url, std::string* auditConfig = nullptr,
                                    double timeoutSeconds = 5.0) {
        engine::ServiceSettings settings;
        settings.dataDir = dir_.path();
        settings.remoteConfigUrl = url;
        settings.remoteConfigTimeoutSeconds = timeoutSeconds;
        // Small enough that one test can go over it with a 4096 character value.
        settings.remoteConfigMaxBytes = 1024;
        LocalRemoteConfig config(net_, settings);
        std::optional<ConfigOrigin> answered;
        auto subscription = config.FetchCompleted.Subscribe(
            [&](const engine::ConfigFetchResponse& r) { answered = r.origin; });
        config.FetchConfigs({}, {});
        // Counts the pumps of the latest run alone.
        pumps_ = 0;
        (void)sdktest::PumpUntil(
            [&] {
                net_.Pump();
                config.Pump();
                ++pumps_;
            },
            [&] { return answered.has_value(); });
        // The fallback text cannot be mistaken for a real value, so a test can tell a missing key
        // from a fetched one.
        if (auditConfig) *auditConfig = config.GetString("audit_config", "(none)");
        if (answered) {
            // The origin announced by the event and the one the object reports must agree.
            EXPECT_EQ(config.origin(), *answered);
        }
        // Still empty if the wait ran out, which fails any comparison with an origin.
        return answered;
    }
    [[nodiscard]] std::filesystem::path CacheFile() const {
        return dir_.path() / LocalRemoteConfig::kCacheFile;
    }

    sdktest::TempDir dir_{"remote-config"};
    engine::Net net_;
    int pumps_ = 0;
};

TEST_F(LocalRemoteConfigTest, WithoutAnAddressOrACacheTheDefaultsAnswer) {
    std::string text;
    EXPECT_EQ(Run("", &text), ConfigOrigin::Default);
    EXPECT_EQ(text, "(none)");
}

TEST_F(LocalRemoteConfigTest, AGoodAnswerIsRemoteAndKeptForARunThatCannotFetch) {
    LoopbackHttpServer server;
    server.Route("/config", Answer(200, kGood));
    std::string text;
    EXPECT_EQ(Run(server.url("/config"), &text), ConfigOrigin::Remote);
    EXPECT_EQ(text, "{\"canShowAds\":1, \"auditing_apk_version\":[]}");
    EXPECT_TRUE(std::filesystem::exists(CacheFile()));

    // Replaces the good route, so the next run has the cache file as its one source of values.
    server.Route("/config", Answer(503, "down"));
    engine::LogCapture log;
    EXPECT_EQ(Run(server.url("/config"), &text), ConfigOrigin::Cached);
    EXPECT_EQ(text, "{\"canShowAds\":1, \"auditing_apk_version\":[]}");
    EXPECT_EQ(log.Count("remote config: fetch failed (HTTP 503); using the cached values"), 1u);
    // With no address at all, the cache still answers.
    EXPECT_EQ(Run("", &text), ConfigOrigin::Cached);
    // Nothing listens on a free port, so the connection itself fails, a different path from the
    // HTTP error above.
    const std::string refused = "http://127.0.0.1:" + std::to_string(sdktest::FreePort()) + "/";
    EXPECT_EQ(Run(refused, &text), ConfigOrigin::Cached);
}

TEST_F(LocalRemoteConfigTest, BadAnswersKeepWhatIsInForceWithOneLogLine) {
    LoopbackHttpServer server;
    server.Route("/config", Answer(200, kGood));
    ASSERT_EQ(Run(server.url("/config")), ConfigOrigin::Remote);
    // Valid JSON of the right shape, so its size is the reason it is turned down: over 4096 bytes
    // against a limit of 1024.
    const std::string huge = "{\"audit_config\": \"" + std::string(4096, 'x') + "\"}";
    // Each entry breaks a different rule: not JSON, an array in place of an object, a number as
    // value, an object as value, and too long.
    for (const std::string& bad :
         {std::string("not json"), std::string("[\"a\"]"), std::string("{\"audit_config\": 1}"),
          std::string("{\"audit_config\": {\"canShowAds\": 1}}"), huge}) {
        server.Route("/config", Answer(200, bad));
        engine::LogCapture log;
        std::string text;
        // The status is 200 each time, so falling back to the cache shows that the content was
        // checked and not just the status.
        EXPECT_EQ(Run(server.url("/config"), &text), ConfigOrigin::Cached) << bad.substr(0, 40);
        EXPECT_EQ(text, "{\"canShowAds\":1, \"auditing_apk_version\":[]}") << bad.substr(0, 40);
        // The prefix is shared by the config's messages, so a count of 1 also rules out a second
        // line of another wording.
        EXPECT_EQ(log.Count("remote config:"), 1u) << bad.substr(0, 40);
    }
    std::ifstream cache(CacheFile());
    std::string kept((std::istreambuf_iterator<char>(cache)), std::istreambuf_iterator<char>());
    // Compared byte for byte, so writing the same values back in another layout would fail too.
    EXPECT_EQ(kept, kGood) << "a bad answer never replaces the cache";
}

TEST_F(LocalRemoteConfigTest, AnUnusableCacheIsIgnored) {
    // The stream is a temporary and closes here, before Run reads the file.
    std::ofstream(CacheFile()) << "{broken";
    engine::LogCapture log;
    // With no address and a broken cache, the defaults are all that is left.
    EXPECT_EQ(Run(""), ConfigOrigin::Default);
    EXPECT_TRUE(log.Contains("is unusable"));
}

TEST_F(LocalRemoteConfigTest, AFileAddressServesTheDocument) {
    const auto file = dir_.path() / "bundled.json";
    std::ofstream(file) << kGood;
    std::string text;
    // No server takes part, yet the origin is remote: a document read through a file address
    // counts as fetched.
    EXPECT_EQ(Run("file://" + file.string(), &text), ConfigOrigin::Remote);
    EXPECT_EQ(text, "{\"canShowAds\":1, \"auditing_apk_version\":[]}");
}

TEST_F(LocalRemoteConfigTest, ASilentServerNeverHoldsAPumpAndEndsAtItsTimeLimit) {
    LoopbackHttpServer server;
    LoopbackRoute silent;
    silent.neverAnswer = true;
    server.Route("/config", silent);
    // There is no cache in this folder yet, so running into the 0.3 second limit ends at the
    // defaults.
    EXPECT_EQ(Run(server.url("/config"), nullptr, 0.3), ConfigOrigin::Default);
    // A pump that waited for the server would use up the time limit in very few calls, so a low
    // count would reveal it.
    EXPECT_GT(pumps_, 10) << "each pump returned while the server kept silent";
}

TEST_F(LocalRemoteConfigTest, TheRequestNamesTheUser) {
    LoopbackHttpServer server;
    server.Route("/config", Answer(200, kGood));
    // No data folder is set, so this config has no folder from the fixture to read a cache from.
    engine::ServiceSettings settings;
    settings.remoteConfigUrl = server.url("/config");
    LocalRemoteConfig config(net_, settings);
    // Set before the fetch, since the id travels in a header of the request.
    config.SetCustomUserId("0f8fad5b-d9cb-469f-a165-70867728950e");
    int answers = 0;
    auto subscription =
        config.FetchCompleted.Subscribe([&](const engine::ConfigFetchResponse&) { ++answers; });
    config.FetchConfigs({}, {});
    // Asked again before any pump, while the first fetch is still unanswered. Both calls must get
    // an answer, whatever number of requests that takes.
    config.FetchConfigs({}, {});
    ASSERT_TRUE(sdktest::PumpUntil(
        [&] {
            net_.Pump();
            config.Pump();
        },
        [&] { return answers == 2; }));
    EXPECT_EQ(server.lastHeader("X-Tavorin-User-Id"), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(server.lastMethod(), "GET");
}

}  // namespace
