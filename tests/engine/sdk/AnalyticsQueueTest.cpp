/*
 * Checks that queued event bodies survive closing and reopening, that a full queue drops its
 * oldest, and that a damaged or unusable file still leaves a working queue. Oldest returns events
 * in order of arrival with the ids that Remove takes, and IsPersistent tells a queue on disk from
 * one in memory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/sdk/AnalyticsQueue.h"
#include "support/ServiceTestSupport.h"

namespace {

using engine::AnalyticsQueue;

std::vector<std::string> Bodies(const AnalyticsQueue& queue) {
    std::vector<std::string> out;
    // 1000 is above the limits of 3 and 100 used here, so this reads the whole queue.
    for (const auto& e : queue.Oldest(1000)) out.push_back(e.body);
    return out;
}

void Append(AnalyticsQueue& queue, const std::string& body) {
    std::string error;
    // A failed ASSERT leaves only this helper, not the calling test, which runs on with the
    // failure recorded.
    ASSERT_TRUE(queue.Append(body, error)) << error;
}

TEST(AnalyticsQueue, EventsOutliveTheQueueUntilRemoved) {
    sdktest::TempDir dir("queue");
    const auto file = dir.path() / "analytics.sqlite";
    std::string source;
    {
        // The inner scope destroys the first queue before the same file is opened again, so what
        // is read later comes from disk.
        auto queue = AnalyticsQueue::Open(file, 100);
        ASSERT_TRUE(queue->IsPersistent());
        for (const char* body : {"{\"n\":1}", "{\"n\":2}", "{\"n\":3}"}) Append(*queue, body);
        source = queue->source();
        EXPECT_EQ(source.size(), 32u);
    }
    auto queue = AnalyticsQueue::Open(file, 100);
    EXPECT_EQ(queue->source(), source);
    EXPECT_EQ(queue->Count(), 3);
    EXPECT_EQ(Bodies(*queue), (std::vector<std::string>{"{\"n\":1}", "{\"n\":2}", "{\"n\":3}"}));
    const auto oldest = queue->Oldest(2);
    ASSERT_EQ(oldest.size(), 2u);
    ASSERT_TRUE(queue->Remove({oldest[0].id, oldest[1].id}));
    Append(*queue, "{\"n\":4}");
    EXPECT_EQ(Bodies(*queue), (std::vector<std::string>{"{\"n\":3}", "{\"n\":4}"}));
    EXPECT_GT(queue->Oldest(1)[0].id, oldest[1].id) << "ids only grow";
}

TEST(AnalyticsQueue, AFullQueueDropsTheOldestWithALogLine) {
    auto queue = AnalyticsQueue::Open({}, 3);
    engine::LogCapture log;
    for (int i = 1; i <= 5; ++i) Append(*queue, std::to_string(i));
    EXPECT_EQ(queue->Count(), 3);
    EXPECT_EQ(Bodies(*queue), (std::vector<std::string>{"3", "4", "5"}));
    // Each append over the limit drops one event: 4 pushes out 1 and 5 pushes out 2, hence two
    // lines.
    EXPECT_EQ(log.Count("dropped the oldest 1"), 2u);
}

TEST(AnalyticsQueue, ADamagedFileIsMovedAsideAndAFreshQueueStarts) {
    sdktest::TempDir dir("queue");
    const auto file = dir.path() / "analytics.sqlite";
    // A run of one letter is no database. The temporary stream closes at the end of this
    // statement, so the bytes are written before Open reads them.
    std::ofstream(file) << std::string(8192, 'g');
    engine::LogCapture log;
    auto queue = AnalyticsQueue::Open(file, 100);
    EXPECT_TRUE(queue->IsPersistent());
    Append(*queue, "{}");
    EXPECT_EQ(queue->Count(), 1);
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().rfind("analytics.sqlite.corrupt-", 0) == 0) ++aside;
    EXPECT_EQ(aside, 1);
    EXPECT_TRUE(log.Contains("moved aside"));
}

TEST(AnalyticsQueue, AFileThatCannotBeOpenedGivesAQueueInMemory) {
    sdktest::TempDir dir("queue");
    std::filesystem::create_directories(dir.path() / "analytics.sqlite");  // a folder in the way
    engine::LogCapture log;
    auto queue = AnalyticsQueue::Open(dir.path() / "analytics.sqlite", 100);
    EXPECT_FALSE(queue->IsPersistent());
    Append(*queue, "{}");
    EXPECT_EQ(queue->Count(), 1);
    EXPECT_TRUE(log.Contains("kept in memory"));
}

}  // namespace
