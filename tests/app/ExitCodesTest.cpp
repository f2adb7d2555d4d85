// Every command's exit code, run as a player runs it: 0 success, 1 a check or run that failed,
// 2 bad input (an unknown level, a file that cannot be read, a bad option).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/prefs/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct CommandRun {
    int code = -1;
    std::string output;  // stdout and stderr
};

CommandRun Tavorin(const std::string& args) {
    CommandRun run;
    const std::string command = std::string("'") + TAVORIN_BINARY + "' " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Fixture(const char* name) {
    return (fs::path(__FILE__).parent_path().parent_path() / "fixtures" / "levels" / name).string();
}

struct Case {
    const char* what;
    std::string args;  // "{dir}" stands for a fresh folder, also given as --data-dir
    int code;
};

std::string WithDir(std::string args, const fs::path& dir) {
    if (args.find("--data-dir") == std::string::npos) args += " --data-dir {dir}";
    for (std::size_t at; (at = args.find("{dir}")) != std::string::npos;)
        args.replace(at, 5, "'" + dir.string() + "'");
    return args;
}

TEST(ExitCodes, EveryCommandAsDocumented) {
    prefs_test::TempDir dir;
    fs::create_directories(dir / "bad-levels");
    std::ofstream(dir / "bad-levels" / "Level_1.json") << "{ \"levelNum\": 1, ";
    std::ofstream(dir / "not-json.json") << "{ not json";
    const std::string small = "--level-file '" + Fixture("replay_small.json") + "' --seed 3";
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
        {"autoplay of a level", "autoplay --level 1 --runs 1 --json", 0},
        {"autoplay of an unknown level", "autoplay --level 999", 2},
        {"autoplay without runs", "autoplay --level 1 --runs 0", 2},
        {"autoplay without a level", "autoplay", 2},
        {"autoplay of a level file", "autoplay --level-file '" + Fixture("replay_small.json") + "' --runs 2", 0},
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
        {"levels check of a bad level", "levels check {dir}/bad-levels", 1},
        {"levels check of a missing folder", "levels check {dir}/nowhere", 2},
        {"prefs of a data folder", "prefs", 0},
        {"prefs of a missing data folder", "prefs --data-dir {dir}/nowhere", 2},
        {"play of an unknown level", "play --level 999", 2},
        {"play with a bad renderer", "play --level 1 --renderer vulkan", 2},
        {"play of a script without a level", "play --script-moves '?'", 2},
        {"play of an unreadable level file", "play --level-file {dir}/none.json", 2},
        {"play of a file that is no JSON", "play --level-file {dir}/not-json.json", 2},
    };
    for (const Case& c : cases) {
        const CommandRun run = Tavorin(WithDir(c.args, dir.Path()));
        EXPECT_EQ(run.code, c.code) << c.what << ": tavorin " << c.args << "\n" << run.output;
        if (c.code == 2) {
            EXPECT_FALSE(run.output.empty()) << c.what << ": bad input is told";
        }
    }
}

}  // namespace
