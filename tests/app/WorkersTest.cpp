/*
 * Checks that RunInWorkers spreads numbered items over worker processes, yet hands their results
 * to the taker in index order, and that its WorkEnd and error text tell how the run ended. The
 * work function fills a result for an index; the taker receives it in turn and can end the run by
 * returning false. Failed items, a stop and a dying worker all go through one table.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/Workers.h"

namespace {

using app::RunInWorkers;
using app::WorkEnd;

// Each item's result names the item and the process it ran in.
bool Square(int index, std::string& result) {
    result = std::to_string(index * index);
    return true;
}

TEST(Workers, ResultsArriveInIndexOrderForAnyNumberOfWorkers) {
    for (const int jobs : {1, 2, 3, 7, 50}) {
        std::vector<int> order;
        std::vector<std::string> results;
        std::string error;
        const WorkEnd end = RunInWorkers(
            23, jobs, Square,
            [&](int index, const std::string& result) {
                // The taker has to run in the test's own process: pushes made in another process
                // would never reach these vectors.
                order.push_back(index);
                results.push_back(result);
                return true;
            },
            error);
        ASSERT_EQ(end, WorkEnd::Done) << jobs << ": " << error;
        ASSERT_EQ(order.size(), 23u) << jobs;
        for (int i = 0; i < 23; ++i) {
            EXPECT_EQ(order[static_cast<std::size_t>(i)], i) << jobs;
            EXPECT_EQ(results[static_cast<std::size_t>(i)], std::to_string(i * i)) << jobs;
        }
    }
}

TEST(Workers, WorkersAreOtherProcessesWithLargeResults) {
    const pid_t parent = ::getpid();
    std::vector<std::string> results;
    std::string error;
    const auto work = [parent](int index, std::string& result) {
        // Larger than a pipe holds, so the parent has to read while the workers write.
        result.assign(200000, static_cast<char>('a' + index % 26));
        // An item run in the parent would return false and count as failed, so Done below also
        // proves that each item ran elsewhere.
        return ::getpid() != parent;
    };
    const WorkEnd end = RunInWorkers(
        6, 3, work,
        [&](int, const std::string& result) {
            results.push_back(result);
            return true;
        },
        error);
    ASSERT_EQ(end, WorkEnd::Done) << error;
    ASSERT_EQ(results.size(), 6u);
    EXPECT_EQ(results[5], std::string(200000, 'f'));
}

TEST(Workers, AFailedItemOrAStopOrALostWorkerIsTold) {
    const struct {
        const char* what;
        int jobs;
        app::WorkItem work;
        int stopAt;
        WorkEnd end;
        const char* told;
    } cases[] = {
        {"an item fails here", 1,
         [](int i, std::string& r) { return i == 4 ? (r = "no level 4", false) : Square(i, r); }, -1,
         WorkEnd::ItemFailed, "no level 4"},
        {"an item fails in a worker", 3,
         [](int i, std::string& r) { return i == 4 ? (r = "no level 4", false) : Square(i, r); }, -1,
         WorkEnd::ItemFailed, "no level 4"},
        {"the taker stops", 3, Square, 2, WorkEnd::Stopped, ""},
        {"a worker dies", 2,
         [](int i, std::string& r) {
             // Ends the process at once, before item 3 has a result to hand over.
             if (i == 3) ::_exit(9);
             return Square(i, r);
         },
         -1, WorkEnd::WorkerLost, "exit code 9"},
    };
    for (const auto& c : cases) {
        int taken = 0;
        std::string error;
        const WorkEnd end = RunInWorkers(
            10, c.jobs, c.work,
            [&](int index, const std::string&) {
                ++taken;
                // Indices start at 0, so a stopAt of -1 never matches and the taker goes on to the
                // end.
                return index != c.stopAt;
            },
            error);
        EXPECT_EQ(end, c.end) << c.what;
        EXPECT_NE(error.find(c.told), std::string::npos) << c.what << ": " << error;
        // With item 4 failing, items 0 to 3 make four; a stop at 2 has taken three, and a worker
        // lost at item 3 leaves three at most.
        EXPECT_LE(taken, 4) << c.what << ": nothing after the failure is taken";
    }
}

}  // namespace
