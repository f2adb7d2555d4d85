/*
 * Exercises LocalAnalytics against a real collector on loopback and against a scripted HTTP
 * server. Tests queue numbered events, pump the network and the analytics until a condition holds,
 * then compare what was received with what is still queued. Time for the back-off comes from a
 * virtual clock that moves when a test advances it, while the network runs in real time. The rule
 * behind the cases is that an event leaves the queue when an answer confirms its id, and stays
 * through every kind of failure tried here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Collector.h"
#include "engine/log/Log.h"
#include "engine/net/Net.h"
#include "engine/sdk/LocalAnalytics.h"
#include "engine/time/Clock.h"
#include "support/LoopbackHttpServer.h"
#include "support/ServiceTestSupport.h"

namespace {

using engine::LocalAnalytics;
using testsupport::LoopbackHttpServer;
using testsupport::LoopbackRoute;

// The lines the collector wrote.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    // Each line must be a whole JSON document, since parse throws on a line that was cut short.
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// Owns the folder, network and clock that every LocalAnalytics made here shares. Two instances
// made one after the other with onDisk set therefore see the same stored queue.
class LocalAnalyticsTest : public ::testing::Test {
protected:
    std::unique_ptr<LocalAnalytics> Make(const std::string& url, bool onDisk = true, int batch = 100) {
        engine::ServiceSettings settings;
        // With onDisk false the data folder stays unset, which gives a test a queue that does not
        // carry over from another instance.
        if (onDisk) settings.dataDir = dir_.path();
        settings.analyticsUrl = url;
        settings.analyticsBatchSize = batch;
        return std::make_unique<LocalAnalytics>(net_, clock_, settings);
    }
    // Both ends are included. The number goes into item_id, so the order of arrival can be read
    // back from the events themselves.
    void Queue(LocalAnalytics& analytics, int from, int to) {
        for (int i = from; i <= to; ++i) {
            std::string error;
            ASSERT_TRUE(analytics.LogEvent(
                "select_content", {{"content_type", "level_start"}, {"item_id", "e" + std::to_string(i)}},
                error))
                << error;
        }
    }
    // Pumps on the clock as it stands until the condition holds (the network moves in real time).
    bool PumpUntil(LocalAnalytics& analytics, const std::function<bool()>& condition) {
        // The clock is left alone here, so a back-off does not run out while the test waits for
        // the network.
        return sdktest::PumpUntil(
            [&] {
                net_.Pump();
                analytics.Pump();
            },
            condition);
    }
    // One delivery attempt: starts a batch if one is due and waits for its end.
    void Attempt(LocalAnalytics& analytics) {
        // Has to come before the wait, because the wait's condition already holds while nothing is
        // being sent.
        analytics.Pump();
        ASSERT_TRUE(PumpUntil(analytics, [&] { return !analytics.sending(); }));
    }
    void Advance(double seconds) {
        // Moves in steps of 10 ms. Adding 0.5 rounds to the nearest count, so a product just under
        // a whole number does not lose a step; 0.6 seconds gives 60 steps.
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) clock_.BeginFrame(0.01);
    }

    sdktest::TempDir dir_{"analytics"};
    engine::Net net_;
    engine::Clock clock_ = engine::Clock::Virtual();
};

TEST_F(LocalAnalyticsTest, EveryEventReachesTheCollectorOnceAndInOrder) {
    app::Collector collector(0, dir_.path() / "events.jsonl");
    ASSERT_TRUE(collector.ok()) << collector.error();
    collector.Start();
    auto analytics = Make(collector.url());
    Queue(*analytics, 1, 250);
    ASSERT_TRUE(
        PumpUntil(*analytics, [&] { return analytics->queue().Count() == 0 && !analytics->sending(); }));
    const auto lines = Lines(dir_.path() / "events.jsonl");
    ASSERT_EQ(lines.size(), 250u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["id"], i + 1);
        EXPECT_EQ(lines[i]["name"], "select_content");
        EXPECT_EQ(lines[i]["params"]["item_id"], "e" + std::to_string(i + 1));
        EXPECT_EQ(lines[i]["source"], analytics->queue().source());
    }
    // 250 events at the default batch size of 100 go out as 100, 100 and 50.
    EXPECT_EQ(collector.batches(), 3u);
    EXPECT_EQ(analytics->delivered(), 250u);
}

TEST_F(LocalAnalyticsTest, ACollectorThatIsDownForAWhileGetsEverythingLaterWithBackOff) {
    // Nothing listens on this port at first, so attempts fail until the collector further down
    // takes the same port.
    const std::uint16_t port = sdktest::FreePort();
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/events";
    auto analytics = Make(url);
    Queue(*analytics, 1, 5);
    engine::LogCapture log;
    Attempt(*analytics);
    EXPECT_EQ(analytics->queue().Count(), 5);
    EXPECT_EQ(log.Count("delivery to the collector failed"), 1u);
    // Half of the one second wait has passed, so this pump must not start a batch.
    Advance(0.5);
    analytics->Pump();
    EXPECT_FALSE(analytics->sending()) << "waits a second after the first failure";
    // Brings the time since the first failure to 1.1 seconds, just past the wait.
    Advance(0.6);
    Attempt(*analytics);
    EXPECT_EQ(log.Count("delivery to the collector failed"), 2u);
    // The wait has doubled to two seconds, and 1.5 is still short of it.
    Advance(1.5);
    analytics->Pump();
    EXPECT_FALSE(analytics->sending()) << "then two seconds";
    Queue(*analytics, 6, 8);  // the game goes on meanwhile

    app::Collector collector(port, dir_.path() / "events.jsonl");
    ASSERT_TRUE(collector.ok()) << collector.error();
    collector.Start();
    // 1.5 and 0.6 make 2.1 seconds since the second failure, so the next pump may send. All eight
    // events then arrive, the three queued during the outage after the first five.
    Advance(0.6);
    ASSERT_TRUE(
        PumpUntil(*analytics, [&] { return analytics->queue().Count() == 0 && !analytics->sending(); }));
    const auto lines = Lines(dir_.path() / "events.jsonl");
    ASSERT_EQ(lines.size(), 8u);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i]["params"]["item_id"], "e" + std::to_string(i + 1));
}

TEST_F(LocalAnalyticsTest, ErrorsGarbageAndUnconfirmedAnswersLeaveTheEventsQueued) {
    struct Case {
        int status;
        std::string body;
        std::int64_t left;
    };
    // A confirmation counts when the status is good and the body lists ids of queued events. The
    // first case names all three ids but comes with a 500, so nothing is removed; id 99 matches no
    // event; the last case confirms id 1 alone and leaves two.
    const Case cases[] = {{500, "{\"accepted\":[1,2,3]}", 3},
                          {200, "garbage", 3},
                          {200, "{}", 3},
                          {200, "{\"accepted\":\"all\"}", 3},
                          {200, "{\"accepted\":[99]}", 3},
                          {404, "", 3},
                          {200, "{\"accepted\":[1]}", 2}};
    for (const Case& c : cases) {
        LoopbackHttpServer server;
        LoopbackRoute route;
        route.status = c.status;
        route.body = c.body;
        server.Route("/events", route);
        // A fresh queue without a folder starts its ids at 1 in each case, which the ids in the
        // scripted answers rely on.
        auto analytics = Make(server.url("/events"), false);
        Queue(*analytics, 1, 3);
        Attempt(*analytics);
        // One request shows that a failed batch is not sent again while the clock stands still.
        EXPECT_EQ(server.requestCount(), 1u) << c.body;
        EXPECT_EQ(analytics->queue().Count(), c.left) << c.status << " " << c.body;
    }
}

TEST_F(LocalAnalyticsTest, ACollectorThatNeverAnswersLeavesTheEventsQueued) {
    auto server = std::make_unique<LoopbackHttpServer>();
    LoopbackRoute silent;
    silent.neverAnswer = true;
    server->Route("/events", silent);
    auto analytics = Make(server->url("/events"), false);
    Queue(*analytics, 1, 3);
    analytics->Pump();
    // The request has to reach the server before the cut, otherwise this would test a refused
    // connection instead of a lost answer.
    ASSERT_TRUE(PumpUntil(*analytics, [&] { return server->requestCount() == 1; }));
    server.reset();  // the connection is cut without an answer
    ASSERT_TRUE(PumpUntil(*analytics, [&] { return !analytics->sending(); }));
    EXPECT_EQ(analytics->queue().Count(), 3);
}

TEST_F(LocalAnalyticsTest, ABatchIsOneJsonPostOfTheOldestEvents) {
    LoopbackHttpServer server;
    LoopbackRoute route;
    // Confirms no event, so the queue keeps all three and the request itself is what gets
    // examined.
    route.body = "{\"accepted\":[]}";
    server.Route("/events", route);
    // With a batch size of 2 and three events queued, the post must hold events 1 and 2 and leave
    // the third behind.
    auto analytics = Make(server.url("/events"), false, 2);
    Queue(*analytics, 1, 3);
    Attempt(*analytics);
    EXPECT_EQ(server.lastMethod(), "POST");
    EXPECT_EQ(server.lastHeader("Content-Type"), "application/json");
    const nlohmann::json batch = nlohmann::json::parse(server.lastBody());
    // The source is named once for the batch, and each entry pairs an id with the event it belongs
    // to.
    EXPECT_EQ(batch["source"], analytics->queue().source());
    ASSERT_EQ(batch["events"].size(), 2u);
    EXPECT_EQ(batch["events"][0]["id"], 1);
    EXPECT_EQ(batch["events"][1]["event"]["params"]["item_id"], "e2");
    EXPECT_EQ(batch["events"][1]["event"]["params"]["content_type"], "level_start");
}

TEST_F(LocalAnalyticsTest, WithoutACollectorEventsOnlyQueueAndTheCheckSaysAvailable) {
    // An empty address means there is nowhere to send, but the data folder is still in use.
    auto analytics = Make("");
    Queue(*analytics, 1, 4);
    std::optional<engine::DependencyStatus> status;
    std::string error;
    ASSERT_TRUE(analytics->CheckAndFixDependencies([&](engine::DependencyStatus s) { status = s; }, error));
    analytics->Pump();
    EXPECT_EQ(status, engine::DependencyStatus::Available);
    EXPECT_FALSE(analytics->sending());
    // The first instance is closed before another opens the same folder, so the four events
    // counted next can have come from disk alone.
    analytics.reset();
    EXPECT_EQ(Make("")->queue().Count(), 4) << "kept in the data folder";
}

}  // namespace
