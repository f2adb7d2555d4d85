/*
 * Checks that analytics events survive the game being killed in the middle of sending. A forked
 * child queues events and delivers them to a collector in the parent, and a pipe tells the parent
 * how many events were kept. The parent kills the child once enough lines have arrived, then opens
 * a second LocalAnalytics on the same folder to deliver the rest. The collector's output file is
 * the evidence: its ids must run from 1 without a gap or a repeat.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Collector.h"
#include "engine/net/Net.h"
#include "engine/sdk/LocalAnalytics.h"
#include "engine/time/Clock.h"
#include "support/ServiceTestSupport.h"

namespace {

constexpr int kEvents = 3000;

engine::ServiceSettings Settings(const std::filesystem::path& dir, const std::string& url) {
    engine::ServiceSettings settings;
    settings.dataDir = dir;
    settings.analyticsUrl = url;
    return settings;
}

// The game in a child process: queues numbered events, reporting each one kept with a byte on
// `report`, and sends them as it goes, until it is killed.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& dir, const std::string& url, int report) {
    engine::Net net;
    engine::Clock clock = engine::Clock::Virtual();
    engine::LocalAnalytics analytics(net, clock, Settings(dir, url));
    // The loop has no exit, so after the last event it goes on pumping; the child ends by a signal
    // or by one of the _exit codes below.
    for (int i = 1;; ++i) {
        if (i <= kEvents) {
            std::string error;
            if (!analytics.LogEvent("select_content",
                                    {{"content_type", "k"}, {"item_id", "e" + std::to_string(i)}}, error))
                _exit(3);
            // The byte goes out after LogEvent has succeeded, so a kill between the two leaves one
            // event kept but not reported, not the reverse.
            if (write(report, "x", 1) != 1) _exit(4);
        }
        clock.BeginFrame();
        net.Pump();
        analytics.Pump();
    }
}

// NOTE: the child is forked before this process starts any thread (the collector's starts after).
TEST(LocalAnalyticsKill, AGameKilledWhileSendingLosesNothingAndDuplicatesNothing) {
    sdktest::TempDir dir("analytics-kill");
    const auto out = dir.path() / "events.jsonl";
    // Built before the fork so that the child already knows the collector's address.
    app::Collector collector(0, out);
    ASSERT_TRUE(collector.ok()) << collector.error();
    int pipeFds[2];
    ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        PlayUntilKilled(dir.path(), collector.url(), pipeFds[1]);
    }
    close(pipeFds[1]);
    // Without this, reading an empty pipe would block and the wait below could not check its
    // deadline.
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    collector.Start();
    long reported = 0;
    auto drain = [&] {
        char buffer[4096];
        for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) reported += n;
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (collector.written() < 500 && std::chrono::steady_clock::now() < until) drain();
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
    // Bytes written before the kill stay in the pipe after the child is gone, so the count is
    // complete after this last read.
    drain();
    close(pipeFds[0]);
    // The wait may also have ended at its deadline, so the count is checked again.
    ASSERT_GE(collector.written(), 500u);

    // The next launch sends what is left.
    engine::Net net;
    engine::Clock clock = engine::Clock::Virtual();
    engine::LocalAnalytics analytics(net, clock, Settings(dir.path(), collector.url()));
    const std::int64_t left = analytics.queue().Count();
    ASSERT_TRUE(sdktest::PumpUntil(
        [&] {
            net.Pump();
            analytics.Pump();
        },
        [&] { return analytics.queue().Count() == 0 && !analytics.sending(); }, std::chrono::seconds(20)));

    std::ifstream in(out);
    // Line n must carry id n. Ids 1, 2, 2 would fail at the third line, which expects 3.
    std::int64_t expected = 1;
    for (std::string line; std::getline(in, line); ++expected) {
        const nlohmann::json event = nlohmann::json::parse(line);
        ASSERT_EQ(event["id"], expected) << "each event once, in order";
        ASSERT_EQ(event["params"]["item_id"], "e" + std::to_string(expected));
    }
    // The loop leaves this one past the last line, so 700 lines give 701 and 700 arrived.
    EXPECT_GE(expected - 1, reported) << "every event the game kept arrived";
    std::cout << "killed after " << reported << " events queued; " << left << " left for the next launch\n";
}

}  // namespace
