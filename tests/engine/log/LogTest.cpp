/*
 * Checks the log's file output by writing lines, detaching the file and reading it back. LogToFile
 * with a path starts copying lines to that file, and with an empty path it stops. Both tests
 * detach before they read, so the comparison sees finished output.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "../prefs/TempDir.h"
#include "engine/log/Log.h"

using namespace engine;
using prefs_test::TempDir;

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(Log, WritesUtf8LinesToTheFileAndAppendsAcrossOpens) {
    TempDir dir;
    const auto file = dir / "logs" / "tavorin.log";
    LogToFile(file);
    Log("奖励领取成功 reward granted");
    LogToFile({});
    Log("not in the file");
    // Opening the same file again must append; truncating it would lose the first line.
    LogToFile(file);
    Log("second run");
    LogToFile({});
    EXPECT_EQ(ReadAll(file), "奖励领取成功 reward granted\nsecond run\n");
}

TEST(Log, LinesFromManyThreadsStayWhole) {
    TempDir dir;
    const auto file = dir / "threads.log";
    LogToFile(file);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                Log("thread " + std::to_string(t) + " line " + std::to_string(i) + " 完成");
        });
    for (auto& thread : threads) thread.join();
    LogToFile({});
    std::istringstream lines(ReadAll(file));
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_EQ(line.rfind("thread ", 0), 0u) << line;
        // The two closing characters take three bytes each in UTF-8, hence the 6. A line torn or
        // mixed by another thread would fail this check, the prefix check or the count of 4 times
        // 200.
        EXPECT_EQ(line.substr(line.size() - 6), "完成") << line;
    }
    EXPECT_EQ(count, 800);
}
