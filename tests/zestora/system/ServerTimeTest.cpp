/*
 * Tests how the game gets its time: from an HTTP endpoint if one is set, and from the device clock
 * when there is none or the answer cannot be used. Each test writes a settings file, starts an
 * engine on that folder and adds a ServerTime, which begins fetching at once. The fixture counts
 * OnDateReceived calls in raised, and tests run frames until the expected number has come in.
 * Local servers and a refused port stand for the network.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "support/FreshStatics.h"
#include "support/LoopbackHttpServer.h"
#include "zestora/system/ServerTime.h"

namespace {

using namespace std::chrono_literals;
using testsupport::LoopbackHttpServer;
using testsupport::LoopbackRoute;
using Zestora::Scripts::System::DateTime;
using Zestora::Scripts::System::DateTimeText;
using Zestora::Scripts::System::ServerTime;

// A fixed device time far from the 2024 dates that the servers send, so a result shows which
// source it came from.
const DateTime kDeviceNow = DateTimeText::Make(2030, 6, 7, 8, 9, 10);

// An assets folder holding only the time settings.
class SettingsFolder {
public:
    SettingsFolder() {
        // mkdtemp replaces the six X characters in this buffer with a unique ending, so tests
        // running side by side do not share a folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "tavorin-time-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
        std::filesystem::create_directories(path_ / "Configs");
    }
    ~SettingsFolder() {
        // With an error code, remove_all reports a failure there instead of throwing out of the
        // destructor.
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

    void Write(const std::string& json) const {
        // Replaces earlier settings. The temporary stream closes at the end of the statement, so
        // the file is complete before an engine reads it.
        std::ofstream(path_ / "Configs" / "ServerTimeSettings.json", std::ios::trunc) << json;
    }
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A loopback port that is bound but not listening, so connecting to it is refused.
class ClosedPort {
public:
    // The port is left at 0 for bind, so the system picks a free one, and getsockname then tells
    // which. Holding the socket open keeps other programs from taking the port while the test
    // runs.
    ClosedPort() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port_ = ntohs(address.sin_port);
    }
    ~ClosedPort() { close(fd_); }
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/time"; }

private:
    int fd_;
    int port_ = 0;
};

class ServerTimeTest : public ::testing::Test {
protected:
    // The statics are reset first, so the clock override and the listener set after it stay in
    // force for the test.
    void SetUp() override {
        testsupport::FreshStatics::Reset();
        ServerTime::deviceNowOverride = [] { return kDeviceNow; };
        ServerTime::OnDateReceived.Add([this] { ++raised; });
    }
    void TearDown() override {
        // The engine goes first, so its components are gone before the statics are reset.
        engine_.reset();
        testsupport::FreshStatics::Reset();
    }

    // Settings and editor flag must be in place before the component is added, because adding it
    // starts a fetch. A second call replaces the engine, so a reference returned earlier must not
    // be used after that.
    ServerTime& Create(const std::string& settingsJson, bool editor = false) {
        folder.Write(settingsJson);
        engine::EngineOptions options;
        options.assetsRoot = folder.path();
        engine_ = std::make_unique<engine::Engine>(options);
        engine_->app().SetEditor(editor);
        return engine_->activeScene().CreateObject("ServerTime").AddComponent<ServerTime>();
    }
    // The extra text goes inside the JSON object right after the endpoint, so it has to begin with
    // a comma.
    ServerTime& CreateWithEndpoint(const std::string& url, const std::string& extra = "") {
        return Create(R"({"endpoint": ")" + url + "\"" + extra + "}");
    }
    // Network answers arrive in real time while the virtual frames spin.
    bool RunUntilRaised(int count, int maxFrames = 2'000'000) {
        return engine_->RunUntil([&] { return raised >= count; }, maxFrames);
    }

    // Declared before the engine and so destroyed after it, which keeps the folder in place while
    // an engine uses it.
    SettingsFolder folder;
    std::unique_ptr<engine::Engine> engine_;
    int raised = 0;
};

LoopbackRoute Answer(int status, std::string body) {
    LoopbackRoute route;
    route.status = status;
    route.body = std::move(body);
    return route;
}

TEST_F(ServerTimeTest, NoEndpointUsesTheDeviceTimeAfterAFrame) {
    ServerTime& source = Create("{}");
    EXPECT_EQ(ServerTime::THIS, &source);
    // Even without a request the time is not there at once: the fetch completes in a later frame,
    // so listeners can be added after creation.
    EXPECT_FALSE(source.dateReceived);
    EXPECT_EQ(raised, 0);
    ASSERT_TRUE(RunUntilRaised(1, 10));
    EXPECT_TRUE(source.dateReceived);
    EXPECT_EQ(source.serverTime, kDeviceNow);
    // Creation and enabling each start a fetch, and each completed fetch is announced.
    engine_->RunFrames(5);
    EXPECT_EQ(raised, 2);
}

TEST_F(ServerTimeTest, LoopbackAnswersAndFailuresAllEndInATime) {
    // The 503 case carries a valid date, which must be ignored because of the status. The garbage
    // case shows how the answer is logged: the line break becomes a question mark and the text is
    // cut after 40 characters. The 4096 bytes exceed the default limit of 1024.
    const struct {
        const char* name;
        LoopbackRoute route;
        DateTime expected;
        const char* logged;
    } cases[] = {
        {"date", Answer(200, "2024-03-05 17:04:09"), DateTimeText::Make(2024, 3, 5, 17, 4, 9), ""},
        {"culture date", Answer(200, "03/05/2024 17:04:09\n"), DateTimeText::Make(2024, 3, 5, 17, 4, 9), ""},
        {"empty body", Answer(200, ""), kDeviceNow, ""},
        {"garbage", Answer(200, "<html>\nBad gateway, try again later please, thanks a lot</html>"),
         kDeviceNow,
         "ServerTime: answer is not a date, using the device time: \"<html>?Bad gateway, try again later "
         "plea...\""},
        {"server error", Answer(503, "2024-03-05 17:04:09"), kDeviceNow,
         "ServerTime: time request failed (HTTP 503)"},
        {"too long", Answer(200, std::string(4096, '7')), kDeviceNow,
         "ServerTime: time request failed (response too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case starts its request count from zero.
        LoopbackHttpServer server;
        ASSERT_TRUE(server.listening());
        server.Route("/time", c.route);
        engine::LogCapture log;
        raised = 0;
        ServerTime& source = CreateWithEndpoint(server.url("/time"));
        ASSERT_TRUE(RunUntilRaised(2));
        EXPECT_TRUE(source.dateReceived);
        EXPECT_EQ(source.serverTime, c.expected);
        if (*c.logged) {
            EXPECT_EQ(log.Count(c.logged), 2u);
        }
        // Counting by the bare prefix catches any further message, so a good or empty answer must
        // log nothing at all.
        EXPECT_EQ(log.Count("ServerTime:"), *c.logged ? 2u : 0u);
        // Creation and enabling are one frame: one request answers both fetches.
        EXPECT_EQ(server.requestCount(), 1u);
    }
}

TEST_F(ServerTimeTest, RefusedConnectionFallsBackToTheDeviceTime) {
    ClosedPort closed;
    engine::LogCapture log;
    ServerTime& source = CreateWithEndpoint(closed.url());
    ASSERT_TRUE(RunUntilRaised(2));
    EXPECT_EQ(source.serverTime, kDeviceNow);
    EXPECT_EQ(log.Count("ServerTime: time request failed"), 2u);
}

TEST_F(ServerTimeTest, SilentEndpointTimesOutToTheDeviceTime) {
    LoopbackHttpServer server;
    LoopbackRoute silent;
    silent.neverAnswer = true;
    server.Route("/time", silent);
    // The limit of 3 seconds below is under the default timeout of 5, so the test passes only if
    // the 0.2 from the settings is used.
    ServerTime& source = CreateWithEndpoint(server.url("/time"), R"(, "timeoutSeconds": 0.2)");
    const auto started = std::chrono::steady_clock::now();
    // Virtual frames spin far faster than the real clock, so the frame limit is raised to outlast
    // the real timeout.
    ASSERT_TRUE(RunUntilRaised(2, 50'000'000));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    EXPECT_EQ(source.serverTime, kDeviceNow);
}

TEST_F(ServerTimeTest, OverlappingFetchesEachAnnounceOnce) {
    LoopbackHttpServer server;
    LoopbackRoute slow = Answer(200, "2024-03-05 17:04:09");
    // The delay keeps the first request open while the later calls arrive.
    slow.delay = 30ms;
    server.Route("/time", slow);
    ServerTime& source = CreateWithEndpoint(server.url("/time"));
    source.GetServerTime();  // the same frame as creation: shares its request
    engine_->RunFrames(1);
    source.GetServerTime();
    engine_->RunFrames(1);
    source.GetServerTime();
    // Five announcements are due: two from creation and enabling, and three from the explicit
    // calls.
    ASSERT_TRUE(RunUntilRaised(5));
    // A few more frames give a surplus announcement the chance to show up before the exact count
    // is checked.
    engine_->RunFrames(3);
    EXPECT_EQ(raised, 5);
    // Calls within a moment of each other (a map entry) share one request.
    EXPECT_EQ(server.requestCount(), 1u);
    // A call well after it asks again.
    engine_->RunSeconds(3);
    source.GetServerTime();
    ASSERT_TRUE(RunUntilRaised(6));
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(ServerTimeTest, TestDateReplacesTheTimeOnlyInTheEditor) {
    const char* settings = R"({"TestDate": "2025-12-24 20:00:00"})";
    // The same settings run in both modes, so the editor flag alone decides whether the test date
    // is used.
    for (const bool editor : {true, false}) {
        SCOPED_TRACE(editor);
        raised = 0;
        ServerTime& source = Create(settings, editor);
        ASSERT_TRUE(RunUntilRaised(2, 10));
        EXPECT_EQ(source.serverTime, editor ? DateTimeText::Make(2025, 12, 24, 20, 0, 0) : kDeviceNow);
    }
}

TEST_F(ServerTimeTest, NowRunsOnFromTheFetchedTime) {
    ServerTime& source = Create("{}");
    EXPECT_EQ(source.Now(), kDeviceNow);
    ASSERT_TRUE(RunUntilRaised(2, 10));
    engine_->RunSeconds(90);
    EXPECT_EQ(source.serverTime, kDeviceNow);
    // The device clock is fixed here, so the 90 seconds can only come from engine time. Now moves
    // on while serverTime keeps the fetched value, and one second of tolerance covers rounding.
    EXPECT_NEAR(static_cast<double>((source.Now() - kDeviceNow).count()), 90.0, 1.0);
    // A time written from outside is taken as it is.
    source.serverTime = DateTimeText::Make(2031, 1, 1);
    EXPECT_EQ(source.Now(), DateTimeText::Make(2031, 1, 1));
}

TEST_F(ServerTimeTest, BadSettingsFallBackToDefaults) {
    engine::LogCapture log;
    // A number where a text belongs is logged with the name of the settings, the endpoint stays
    // empty, and the device time is used.
    ServerTime& source = Create(R"({"endpoint": 7})");
    EXPECT_EQ(source.settings().endpoint, "");
    EXPECT_TRUE(log.Contains("Configs/ServerTimeSettings"));
    ASSERT_TRUE(RunUntilRaised(1, 10));
    EXPECT_EQ(source.serverTime, kDeviceNow);
    // Both values have the right type but are out of range, and each falls back to its own
    // default, 1024 bytes and 5 seconds.
    ServerTime& ranged = Create(R"({"maxAnswerBytes": -1, "timeoutSeconds": 1e9})");
    EXPECT_EQ(ranged.settings().maxAnswerBytes, 1024);
    EXPECT_FLOAT_EQ(ranged.settings().timeoutSeconds, 5.0f);
}

}  // namespace
