/*
 * Checks how file addresses are answered by the network client. Requests are queued by Get or Post
 * and answered in the next Pump, and the tests call Pump once instead of waiting, so an address
 * that needed more than one pump would fail. Refusals are compared by a fragment of their error
 * text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/net/Net.h"
#include "engine/prefs/TempDir.h"

namespace {

using engine::Net;
using engine::RequestOptions;

// One Pump answers every file address: nothing a file address names may hold the frame loop.
TEST(FileUrlRead, OnlyRegularFilesWithinTheSizeLimitAreRead) {
    prefs_test::TempDir dir;
    std::ofstream(dir / "small.json") << R"({"a":1})";
    std::ofstream(dir / "with space.json") << "[]";
    std::ofstream(dir / "big.json") << std::string(64, 'x');
    std::filesystem::create_directories(dir / "folder");
    // Opening a pipe for reading normally blocks until a writer appears. None ever does here, so a
    // client that simply opened it would hang in Pump.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    // An empty error marks a case that must succeed; body is compared in those cases alone.
    struct Case {
        std::string url;
        std::string method;
        std::string body;   // when read
        std::string error;  // a fragment of the reason when refused
    };
    const std::string root = "file://" + dir.Path().string();
    // The good addresses also cover a percent-encoded space and the host name localhost. The big
    // file holds 64 bytes against a limit of 32.
    const Case cases[] = {
        {root + "/small.json", "GET", R"({"a":1})", ""},
        {root + "/with%20space.json", "GET", "[]", ""},
        {"file://localhost" + dir.Path().string() + "/small.json", "GET", R"({"a":1})", ""},
        {root + "/pipe", "GET", "", "not a regular file"},
        {root + "/folder", "GET", "", "not a regular file"},
        {root + "/absent.json", "GET", "", "file not found"},
        {root + "/big.json", "GET", "", "response too large (limit 32 bytes)"},
        {root + "/small.json", "POST", "", "can only be read"},
    };
    Net net;
    RequestOptions options;
    options.maxResponseBytes = 32;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method + " " + c.url);
        auto request =
            c.method == "GET" ? net.Get(c.url, options) : net.Post(c.url, "x", "text/plain", options);
        EXPECT_FALSE(request->done()) << "answered on the next pump, not at once";
        net.Pump();
        ASSERT_TRUE(request->done());
        EXPECT_EQ(request->ok(), c.error.empty()) << request->error();
        if (c.error.empty()) {
            EXPECT_EQ(request->body(), c.body);
            // No HTTP exchange takes place, so a successful file read has status 0.
            EXPECT_EQ(request->status(), 0);
        } else {
            EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
        }
    }
    EXPECT_EQ(net.ActiveCount(), 0u);
}

TEST(FileUrlRead, AReadNobodyWaitsForIsDropped) {
    prefs_test::TempDir dir;
    std::ofstream(dir / "small.json") << "{}";
    Net net;
    { auto request = net.Get("file://" + (dir / "small.json").string()); }
    EXPECT_EQ(net.ActiveCount(), 1u);
    net.Pump();
    EXPECT_EQ(net.ActiveCount(), 0u);
}

}  // namespace
