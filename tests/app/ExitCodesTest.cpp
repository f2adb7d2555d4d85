// Every command's exit code, run as a player runs it: 0 success, 1 a check or run that failed,
// 2 bad input (an unknown level, a file that cannot be read, a bad option).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/prefs/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A run that never started or did not exit normally keeps code -1. The tables expect only 0, 1 or
// 2, so such a run fails its comparison instead of passing for a real exit code.
struct CommandRun {
    int code = -1;
    std::string output;  // stdout and stderr
};

// Runs the binary through the shell and blocks until it ends. The arguments are pasted into a
// shell line as they stand, so callers must quote values holding spaces or characters special to
// the shell, as in --moves '4,0,D'.
CommandRun Tavorin(std::string args) {
    CommandRun run;
    // Leading NAME=value words set the environment of that run.
    std::string environment;
    // A word counts as an assignment when its '=' comes before the first space.
    // "TAVORIN_ASSETS=/t/a levels check" moves "TAVORIN_ASSETS=/t/a " to the environment; what is
    // left, "levels check", has no '=' and the loop ends. An '=' in a later word stays in the
    // arguments.
    while (args.find('=') != std::string::npos && args.find('=') < args.find(' ')) {
        environment += args.substr(0, args.find(' ') + 1);
        args.erase(0, args.find(' ') + 1);
    }
    // The assignments must stand before the quoted binary, or the shell would pass them on as
    // arguments. popen captures stdout alone, so 2>&1 is what brings the error messages into the
    // output that the tests search.
    const std::string command = environment + "'" + TAVORIN_BINARY + "' " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    // Drains the pipe to its end before closing it; closing early could cut the command off while
    // it is still writing and change its exit status.
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    // pclose gives a wait status, not an exit code, and WEXITSTATUS has a meaning only after
    // WIFEXITED. If the shell cannot find the binary it exits with 127, which matches no expected
    // code either.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Fixture(const char* name) {
    return (fs::path(__FILE__).parent_path().parent_path() / "fixtures" / "levels" / name).string();
}

// One row of the table: a command line and the exit code it must give. The description serves
// failure messages alone.
struct Case {
    const char* what;
    std::string args;  // "{dir}" stands for a fresh folder, also given as --data-dir
    int code;
};

// Gives a run its own data folder unless the row names one. The option is appended before the
// placeholders are filled in, so its {dir} is replaced too: "levels check {dir}/bad-levels"
// becomes "levels check '/t'/bad-levels --data-dir '/t'" for a folder /t.
std::string WithDir(std::string args, const fs::path& dir) {
    if (args.find("--data-dir") == std::string::npos) args += " --data-dir {dir}";
    // The 5 is the length of "{dir}". Quoting just the folder works because the shell joins '/t'
    // and /x.png into one word. The loop ends because the path put in does not itself contain the
    // placeholder.
    for (std::size_t at; (at = args.find("{dir}")) != std::string::npos;)
        args.replace(at, 5, "'" + dir.string() + "'");
    return args;
}

// The rows share one folder and run in order, so a file written by one row is still there for the
// next.
TEST(ExitCodes, EveryCommandAsDocumented) {
    prefs_test::TempDir dir;
    fs::create_directories(dir / "bad-levels");
    // The object is cut off after its first field, so the file exists and can be read but does not
    // parse. Each temporary stream closes at the end of its statement, which puts the text on disk
    // before a command opens it.
    std::ofstream(dir / "bad-levels" / "Level_1.json") << "{ \"levelNum\": 1, ";
    std::ofstream(dir / "not-json.json") << "{ not json";
    // Carries the seed as well as the file, since a replay without a seed is itself bad input.
    const std::string small = "--level-file '" + Fixture("replay_small.json") + "' --seed 3";
    // Near-identical rows mark the border between 1 and 2. "levels check" of the broken folder
    // gives 1, because the check ran and found a fault, while "levels table" of the same folder
    // gives 2, because it cannot use its input. A well-formed screenshot whose target folder is
    // missing is a failed run, so 1.
    const Case cases[] = {
        {"version", "--version", 0},
        {"help", "--help", 0},
        {"an unknown option", "--no-such-option", 2},
        {"an unknown command", "fly", 2},
        {"screenshot of a level", "screenshot --level 1 --out {dir}/l1.png", 0},
        {"screenshot of an unknown level", "screenshot --level 999 --out {dir}/x.png", 2},
        {"screenshot in an unknown state", "screenshot --level 1 --state Dancing --out {dir}/x.png", 2},
        {"screenshot of a bad size", "screenshot --size 10x --out {dir}/x.png", 2},
        {"screenshot without --out", "screenshot --level 1", 2},
        {"screenshot that cannot be written", "screenshot --out {dir}/missing/x.png", 1},
        {"screenshot of an unknown popup", "screenshot --map --popup Nowhere --out {dir}/x.png", 2},
        {"screenshot of a popup by its class name",
         "screenshot --map --popup SetttingPanelPop --out {dir}/p.png", 0},
        {"screenshot of a popup by its path",
         "screenshot --map --popup Popups/SetttingPanelPop --out {dir}/p.png", 0},
        {"autoplay of a level", "autoplay --level 1 --runs 1 --json", 0},
        {"autoplay of an unknown level", "autoplay --level 999", 2},
        {"autoplay without runs", "autoplay --level 1 --runs 0", 2},
        {"autoplay without a level", "autoplay", 2},
        {"autoplay of a level file", "autoplay --level-file '" + Fixture("replay_small.json") + "' --runs 2",
         0},
        {"autoplay of a file that is no JSON", "autoplay --level-file {dir}/not-json.json", 2},
        {"autoplay of a level and a level file", "autoplay --level 1 --level-file {dir}/not-json.json", 2},
        {"replay of swaps", "replay " + small + " --moves '4,0,D'", 0},
        {"replay of an unknown level", "replay --level 999 --seed 3 --moves '4,0,D'", 2},
        {"replay of an unreadable file", "replay --level-file {dir}/none.json --seed 3 --moves '4,0,D'", 2},
        {"replay of a file that is no JSON",
         "replay --level-file {dir}/not-json.json --seed 3 --moves '1,1,D'", 2},
        {"replay of a bad move", "replay " + small + " --moves '4,0,X'", 2},
        {"replay without a seed", "replay --level 1 --moves '4,0,D'", 2},
        {"levels check of the game's levels", "levels check", 0},
        {"levels table of the game's levels", "levels table --runs 1 --jobs 4 --json", 0},
        {"levels table without runs", "levels table --runs 0", 2},
        {"levels table without jobs", "levels table --runs 1 --jobs 0", 2},
        {"levels table in two formats", "levels table --runs 1 --json --markdown", 2},
        {"levels table of a bad level", "TAVORIN_ASSETS={dir}/bad-levels levels table --runs 1", 2},
        {"autoplay over three workers", "autoplay --level 1 --runs 3 --jobs 3", 0},
        {"autoplay without jobs", "autoplay --level 1 --jobs 0", 2},
        {"levels check of a bad level", "levels check {dir}/bad-levels", 1},
        {"levels check of a missing folder", "levels check {dir}/nowhere", 2},
        {"prefs of a data folder", "prefs", 0},
        {"prefs of a missing data folder", "prefs --data-dir {dir}/nowhere", 2},
        {"play of an unknown level", "play --level 999", 2},
        {"play with a bad renderer", "play --level 1 --renderer vulkan", 2},
        {"play of a script without a level", "play --script-moves '?'", 2},
        {"an asset folder that does not exist",
         "TAVORIN_ASSETS={dir}/nowhere screenshot --level 1 --out {dir}/x.png", 2},
        {"an asset folder without its rules", "TAVORIN_ASSETS={dir}/bad-levels autoplay --level 1", 2},
        {"play of an unreadable level file", "play --level-file {dir}/none.json", 2},
        {"play of a file that is no JSON", "play --level-file {dir}/not-json.json", 2},
    };
    for (const Case& c : cases) {
        const CommandRun run = Tavorin(WithDir(c.args, dir.Path()));
        EXPECT_EQ(run.code, c.code) << c.what << ": tavorin " << c.args << "\n" << run.output;
        // A bare exit code would leave a player guessing, so code 2 must come with some text. Its
        // wording is checked in the tests below.
        if (c.code == 2) {
            EXPECT_FALSE(run.output.empty()) << c.what << ": bad input is told";
        }
    }
}

// Checks the message as well as the code: near misses get a suggestion, and numbers out of range
// are told the range.
TEST(ExitCodes, BadInputIsToldInWords) {
    prefs_test::TempDir dir;
    // The game's assets with level 2 broken: its reason must reach every command that opens it.
    fs::copy(engine::Assets::FindDefaultRoot(), dir / "assets", fs::copy_options::recursive);
    // Opening the stream truncates the copied level, so the new text replaces it whole. The JSON
    // itself is well formed; the misspelt key colourLimit is what gets it refused. The rest of the
    // assets must be real, since a folder without its rules already fails with 2 for another
    // reason.
    std::ofstream(dir / "assets" / "Levels" / "Level_2.json")
        << R"({"levelNum": 2, "colourLimit": 4, "fields": [{"cells": [". . .", ". . .", ". . ."]}]})";
    // The trailing space ends the assignment, which lets Tavorin split it from the command that
    // follows.
    const std::string broken = "TAVORIN_ASSETS={dir}/assets ";
    const std::string reason = "Level_2.json: /colourLimit: unknown field; did you mean 'colorLimit'?";
    // The rows hold bare pointers for the expected text, some of them into the string above, so
    // that string must outlive the table and stay unchanged.
    const struct {
        std::string args;
        const char* told;
    } cases[] = {
        {"screenshot --map --popup SettingPanelPop --out {dir}/x.png", "did you mean 'SetttingPanelPop'?"},
        {"screenshot --level 1 --state Paused --out {dir}/x.png", "did you mean 'Pause'?"},
        {"autoplay --level 41", "tavorin: --level must be 1 to 40"},
        {"autoplay --level 0", "tavorin: --level must be 1 to 40"},
        {"screenshot --level x --out {dir}/x.png", "tavorin: --level must be 1 to 40"},
        {"replay --level 99 --seed 1 --moves 1,1,D", "tavorin: --level must be 1 to 40"},
        {"autoplay --level 1 --runs 0", "tavorin: --runs must be 1 or more"},
        {"autoplay --levl 3", "tavorin: unknown option --levl; did you mean --level?"},
        {"autoplay --level 1 --jsno", "tavorin: unknown option --jsno; did you mean --json?"},
        {"--seeed 3", "tavorin: unknown option --seeed; did you mean --seed?"},
        {broken + "autoplay --level 2 --runs 1", reason.c_str()},
        {broken + "replay --level 2 --seed 1 --moves 1,1,D", reason.c_str()},
        {broken + "screenshot --level 2 --out {dir}/x.png", reason.c_str()},
        {"screenshot --map --popup Nowhere --out {dir}/x.png",
         "valid popups (a class name, or its path Popups/<name>"},
    };
    for (const auto& c : cases) {
        const CommandRun run = Tavorin(WithDir(c.args, dir.Path()));
        EXPECT_EQ(run.code, 2) << c.args << "\n" << run.output;
        // Searches for a part of the output, because paths and other lines may surround the
        // message.
        EXPECT_NE(run.output.find(c.told), std::string::npos) << c.args << "\n" << run.output;
    }
}

// Bad option values are told by name, never wrapped, clamped or taken for a default.
TEST(ExitCodes, BadOptionValuesAreToldAndExitWithTwo) {
    prefs_test::TempDir dir;
    // A folder exists and has a valid path, so it gets past a plain existence check; the message
    // must say that it is not a regular file.
    fs::create_directories(dir / "a-folder");
    // Starts with a space so that it can be appended directly to a row's last option.
    const std::string moves = " --moves '4,0,D'";
    const std::string small = "--level-file '" + Fixture("replay_small.json") + "'";
    // Each value is one that a lenient parser would accept: -1 wraps to the largest unsigned
    // number, 1x reads as 1, and the 23-digit seed lies beyond 18446744073709551615, the largest
    // 64-bit value.
    const struct {
        std::string args;
        const char* told;
    } cases[] = {
        {"replay --level-file {dir}/a-folder --seed 3" + moves, "not a regular file"},
        {"replay " + small + " --seed -1" + moves, "--seed: '-1' is not a seed"},
        {"replay " + small + " --seed 99999999999999999999999" + moves,
         "'99999999999999999999999' is not a seed: a whole number from 0 to 18446744073709551615"},
        {"replay " + small + " --seed 1x" + moves, "'1x' is not a seed"},
        {"autoplay --level 1 --seed -5", "'-5' is not a seed"},
        {"screenshot --level 1 --frames -1 --out {dir}/x.png",
         "--frames: '-1' is not a whole number from 1 to 100000"},
        {"screenshot --level 1 --frames 0 --out {dir}/x.png", "'0' is not a whole number from 1"},
        {"screenshot --level 1 --state '' --out {dir}/x.png", "--state: must not be empty"},
    };
    for (const auto& c : cases) {
        const CommandRun run = Tavorin(WithDir(c.args, dir.Path()));
        EXPECT_EQ(run.code, 2) << "tavorin " << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.told), std::string::npos) << "tavorin " << c.args << "\n" << run.output;
    }
    // Checked once after the loop, it covers the screenshot rows together: a refused option must
    // not leave a picture behind.
    EXPECT_FALSE(fs::exists(dir / "x.png"));
}

// Autoplay writes its log to the data folder it is given and leaves the player's store alone.
TEST(ExitCodes, AutoplayLogsToItsDataFolder) {
    prefs_test::TempDir dir;
    // Names its own data folder, a subfolder that the test does not create, so the command has to
    // make it.
    const CommandRun run =
        Tavorin("autoplay --level 1 --runs 1 --json --data-dir '" + (dir / "data").string() + "'");
    ASSERT_EQ(run.code, 0) << run.output;
    std::ifstream log(dir / "data" / "tavorin.log");
    // Reads the whole log. A missing file leaves the text empty, and the search below then fails.
    // The expected line names seed 1 although no --seed was given, so the default seed is checked
    // too.
    const std::string text{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("autoplay: level 1, 1 runs from seed 1"), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(dir / "data" / "prefs.sqlite"));
}

}  // namespace
