/*
 * Checks the prefs command against throwaway folders: the JSON it prints, its exit code, and that
 * the folder stays as it was. Stores are written through engine::Prefs in an inner scope, so that
 * object is gone before the command opens the same file. Three tests start the real binary through
 * a shell and read its output from a pipe; the one on broken UTF-8 calls app::RunPrefsCommand in
 * process with string streams.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/PrefsCommand.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/TempDir.h"
#include "zestora/core/PrefKeys.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

using prefs_test::TempDir;

struct RunResult {
    // Stays -1 when the pipe could not be opened or the run did not end by a normal exit, so it
    // matches no real exit code.
    int exitCode = -1;
    std::string out;
};

// Runs the real binary with its stderr dropped.
RunResult RunPrefs(const std::string& args) {
    // `args` reaches the shell unquoted so that it can hold several options; callers wrap paths
    // with Quoted themselves.
    const std::string command = std::string("'") + TAVORIN_BINARY + "' prefs " + args + " 2>/dev/null";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    // Reads until end of file before pclose; closing the pipe early could end the command with
    // SIGPIPE and lose its exit code.
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        result.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::set<std::string> FilesIn(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

std::string Quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

TEST(PrefsCommand, PrintsEveryKeyWithTypeAndValueAndTouchesNothing) {
    TempDir dir;
    {
        auto prefs = engine::Prefs::Open(dir / "prefs.sqlite");
        prefs->SetInt(PrefKeys::Gems, 20);
        prefs->SetInt("Level.007.StarsCount", 3);
        prefs->SetFloat(PrefKeys::RestLifeTimer, 12.5f);
        prefs->SetString(PrefKeys::DateOfExit, "03/05/2024 17:04:09");
        ASSERT_TRUE(prefs->Save());
    }
    // Taken after the writer is gone, so whatever it left beside the store belongs to the
    // baseline.
    const auto before = FilesIn(dir.Path());
    const std::string storeBytes = prefs_test::ReadBytes(dir / "prefs.sqlite");

    const RunResult run = RunPrefs("--data-dir " + Quoted(dir.Path()));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto json = nlohmann::json::parse(run.out);
    // Comparing parsed values ignores key order and spacing. 12.5 is exact in binary, so the
    // stored float equals the JSON number.
    EXPECT_EQ(json, nlohmann::json::parse(R"({
        "DateOfExit": {"type": "string", "value": "03/05/2024 17:04:09"},
        "Gems": {"type": "int", "value": 20},
        "Level.007.StarsCount": {"type": "int", "value": 3},
        "RestLifeTimer": {"type": "float", "value": 12.5}
    })"));
    EXPECT_EQ(FilesIn(dir.Path()), before);
    EXPECT_EQ(prefs_test::ReadBytes(dir / "prefs.sqlite"), storeBytes);
}

// An empty file is what the game takes for a new store, so it reads as one.
TEST(PrefsCommand, AFolderWithoutAStoreOrWithAnEmptyOnePrintsAnEmptyObjectAndCreatesNothing) {
    struct Case {
        const char* what;
        bool emptyFile;
    };
    for (const Case& c : {Case{"no store", false}, Case{"a 0-byte store", true}}) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        if (c.emptyFile) prefs_test::WriteBytes(dir / "prefs.sqlite", "");
        const auto before = FilesIn(dir.Path());
        const RunResult run = RunPrefs("--data-dir " + Quoted(dir.Path()));
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(nlohmann::json::parse(run.out), nlohmann::json::object());
        EXPECT_EQ(FilesIn(dir.Path()), before);
        if (c.emptyFile) {
            EXPECT_EQ(std::filesystem::file_size(dir / "prefs.sqlite"), 0u);
        }
    }
}

TEST(PrefsCommand, UnreadableInputExitsWithTwoAndLeavesItAlone) {
    TempDir dir;
    // A missing folder is an error, unlike an existing folder without a store, which exits with 0.
    EXPECT_EQ(RunPrefs("--data-dir " + Quoted(dir / "missing")).exitCode, 2);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));

    // Not empty and not a database, so it cannot pass for a new store as a 0-byte file does.
    prefs_test::WriteBytes(dir / "prefs.sqlite", std::string(4096, 'x'));
    EXPECT_EQ(RunPrefs("--data-dir " + Quoted(dir.Path())).exitCode, 2);
    EXPECT_EQ(prefs_test::ReadBytes(dir / "prefs.sqlite"), std::string(4096, 'x'));
    EXPECT_EQ(FilesIn(dir.Path()), std::set<std::string>{"prefs.sqlite"});
}

TEST(PrefsCommand, TextThatIsNotUtf8IsPrintedAsValidJson) {
    TempDir dir;
    {
        auto prefs = engine::Prefs::Open(dir / "prefs.sqlite");
        // The literal is split because a hex escape takes every hex digit after it, and `b` is
        // one. The byte 0xff occurs nowhere in valid UTF-8.
        prefs->SetString("odd", std::string("a\xff"
                                            "b"));
        prefs->SetString("名字", "玩家");
        ASSERT_TRUE(prefs->Save());
    }
    std::ostringstream out, err;
    ASSERT_EQ(app::RunPrefsCommand(dir.Path(), out, err), 0);
    // The parse is the main check, since it throws on invalid UTF-8; how the odd byte is shown is
    // left open.
    const auto json = nlohmann::json::parse(out.str());
    EXPECT_EQ(json["名字"]["value"], "玩家");
    EXPECT_EQ(json["odd"]["type"], "string");
}

}  // namespace
