/*
 * Sends event batches over HTTP to an app::Collector and checks its replies and the lines it
 * writes. The fixture owns the temporary folder, the output path and the network client, and Post
 * pumps that client until the reply is there. Collectors are opened on port 0, so the system picks
 * a free port and the tests take the address from url().
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/Collector.h"
#include "engine/net/Net.h"
#include "support/ServiceTestSupport.h"

namespace {

using namespace std::chrono_literals;

class CollectorTest : public ::testing::Test {
protected:
    std::shared_ptr<engine::NetRequest> Post(app::Collector& collector, const std::string& body) {
        auto request = net_.Post(collector.url(), body, "application/json");
        EXPECT_TRUE(net_.PumpUntilDone(*request, 5s));
        return request;
    }
    [[nodiscard]] int LineCount() const {
        std::ifstream in(out_);
        int n = 0;
        for (std::string line; std::getline(in, line);) ++n;
        return n;
    }

    // Has to stay ahead of out_, which is built from its path: members are initialised in order of
    // declaration.
    sdktest::TempDir dir_{"collector"};
    std::filesystem::path out_ = dir_.path() / "events.jsonl";
    engine::Net net_;
};

TEST_F(CollectorTest, ItConfirmsEveryEventAndWritesEachOnceAcrossRestarts) {
    const std::string batch =
        R"({"source":"s1","events":[{"id":1,"event":{"name":"select_content"}},{"id":2,"event":{"name":"x"}}]})";
    {
        app::Collector collector(0, out_);
        ASSERT_TRUE(collector.ok()) << collector.error();
        collector.Start();
        auto first = Post(collector, batch);
        EXPECT_EQ(first->status(), 200);
        EXPECT_EQ(first->body(), "{\"accepted\":[1,2]}");
        // The repeated batch is confirmed again while written() stays at 2, so a sender that
        // missed the first reply can repeat it without doubling lines.
        EXPECT_EQ(Post(collector, batch)->body(), "{\"accepted\":[1,2]}");
        EXPECT_EQ(collector.written(), 2u);
    }
    // A new collector on the same file, after the first was destroyed at the end of its block.
    app::Collector again(0, out_);
    again.Start();
    EXPECT_EQ(Post(again, batch)->body(), "{\"accepted\":[1,2]}");
    EXPECT_EQ(Post(again, R"({"source":"s2","events":[{"id":1,"event":{}}]})")->status(), 200);
    // Two events from s1 and one from s2: ids count per source, so id 1 of s2 is new.
    EXPECT_EQ(LineCount(), 3);
}

TEST_F(CollectorTest, BatchesOfTheWrongShapeAreRefusedWhole) {
    app::Collector collector(0, out_);
    collector.Start();
    // The batch with ids 1 and "2" has a sound first event, so zero lines below shows that nothing
    // of a bad batch is kept.
    for (const char* bad : {"not json", "[]", R"({"events":[]})", R"({"source":"s","events":{}})",
                            R"({"source":"s","events":[{"id":1,"event":{}},{"id":"2","event":{}}]})",
                            R"({"source":"s","events":[{"id":1}]})"}) {
        EXPECT_EQ(Post(collector, bad)->status(), 400) << bad;
    }
    EXPECT_EQ(LineCount(), 0);
    auto health = net_.Get(collector.url());
    ASSERT_TRUE(net_.PumpUntilDone(*health, 5s));
    EXPECT_EQ(health->status(), 200);
}

TEST_F(CollectorTest, ItListensOnLoopbackOnly) {
    app::Collector collector(0, out_);
    ASSERT_TRUE(collector.ok());
    EXPECT_EQ(collector.url().rfind("http://127.0.0.1:", 0), 0u);
    // Asks for the port the first collector still holds, so opening it has to fail.
    app::Collector taken(collector.port(), dir_.path() / "other.jsonl");
    EXPECT_FALSE(taken.ok());
    EXPECT_NE(taken.error().find("cannot listen on 127.0.0.1:"), std::string::npos);
}

}  // namespace
