/*
 * Checks which URIs Application agrees to open, how it hands one to the desktop's opener, and the
 * plain settings it keeps. Acceptance is tested with external launching left alone, through the
 * return value, the last opened URI and the log. The launch test puts its own xdg-open first on
 * PATH and reads back what that script was given.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/app/Application.h"
#include "engine/log/Log.h"

namespace {

using engine::Application;

struct UriCase {
    const char* uri;
    bool accepted;
};

TEST(Application, OpenUriAcceptsOnlyWebAndMailSchemes) {
    const UriCase cases[] = {
        {"https://example.org/page?x=1", true},
        {"http://example.org", true},
        {"HTTPS://example.org", true},
        {"mailto:support@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"https:example.org", false},
        {"https://", false},
        {"mailto:", false},
        {"-https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--x", false},
        {"example.org", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // A new app and a new log capture for each case, so neither an earlier URI nor an earlier
        // rejection line can answer for this one.
        Application app;
        engine::LogCapture log;
        EXPECT_EQ(app.OpenUri(c.uri), c.accepted) << c.uri;
        EXPECT_EQ(app.lastOpenedUri(), c.accepted ? c.uri : "") << c.uri;
        EXPECT_EQ(log.Contains("OpenUri rejected"), !c.accepted) << c.uri;
    }
}

TEST(Application, LaunchPassesTheUriAsOneArgumentWithoutAShell) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tavorin-open-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path script = dir / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/out.tmp\"\n"
                          << "mv \"$(dirname \"$0\")/out.tmp\" \"$(dirname \"$0\")/out\"\n";
    fs::permissions(script, fs::perms::owner_all);
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    // A shell would run the touch and id commands and cut the text at & and ;, so the recorded
    // argument would differ or a file named pwned would appear.
    const std::string uri = "https://example.org/?q=$(touch${IFS}pwned)&a=1;b=`id`";
    {
        Application app;
        app.SetLaunchExternal(true);
        EXPECT_TRUE(app.OpenUri(uri));
    }
    ::setenv("PATH", oldPath.c_str(), 1);
    std::string seen;
    // A bounded poll for the child process, not a wait for game time.
    for (int i = 0; i < 500 && seen.empty(); ++i) {
        std::ifstream in(dir / "out");
        std::stringstream text;
        text << in.rdbuf();
        seen = text.str();
        if (seen.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(seen, "1|" + uri);
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    // A relative path, for a file created in the working directory that a child process inherits.
    EXPECT_FALSE(fs::exists("pwned"));
    fs::remove_all(dir);
}

TEST(Application, KeepsItsFactsAndRequests) {
    Application app;
    EXPECT_EQ(app.version(), TAVORIN_VERSION);
    EXPECT_EQ(app.productName(), "Tavorin");
    EXPECT_EQ(app.platform(), engine::Platform::Linux);
    EXPECT_EQ(app.platformName(), "Linux");
    EXPECT_FALSE(app.isEditor());
    app.SetEditor(true);
    EXPECT_TRUE(app.isEditor());
    EXPECT_EQ(app.targetFrameRate(), 60);
    app.targetFrameRate(30);
    EXPECT_EQ(app.targetFrameRate(), 30);
    EXPECT_FALSE(app.quitRequested());
    app.Quit();
    EXPECT_TRUE(app.quitRequested());
}

}  // namespace
