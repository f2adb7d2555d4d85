/*
 * Runs the autoplay and replay commands in process and compares the JSON lines they print.
 * Autoplay and Lines turn a command's output into one JSON value per line, with the runs first and
 * the summary last. The tests rest on that order: they replay a run's reported moves, add up the
 * stars of the runs against the summary, and play a level file next to the level of the same
 * number.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/AutoplayCommand.h"
#include "app/ReplayCommand.h"
#include "engine/assets/Assets.h"

namespace {

std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Takes the options by value so that json can be switched on for every caller; Lines can parse
// nothing else. The exit code is checked with EXPECT, since ASSERT can't be used in a function
// that returns a value.
std::vector<nlohmann::json> Autoplay(app::AutoplayOptions options, std::string* err = nullptr) {
    options.json = true;
    std::ostringstream out, errors;
    EXPECT_EQ(app::RunAutoplay(options, out, errors), 0) << errors.str();
    if (err) *err = errors.str();
    return Lines(out.str());
}

struct RoundTrip {
    int level;
    std::uint64_t seed;
};

class AutoplayReplay : public ::testing::TestWithParam<RoundTrip> {};

// The swaps a run reports, replayed on the same level and seed, play the same game: the same
// score after the bonus sequence and the same end.
TEST_P(AutoplayReplay, TheMovesPlayedReplayToTheSameScore) {
    const RoundTrip c = GetParam();
    const std::vector<nlohmann::json> lines = Autoplay({.level = c.level, .runs = 1, .seed = c.seed});
    // One line for the single run and one for the summary.
    ASSERT_EQ(lines.size(), 2u);
    const nlohmann::json& run = lines[0];
    const std::string moves = run["moves_played"];
    ASSERT_FALSE(moves.empty());

    app::ReplayOptions replay{.level = c.level, .seed = c.seed, .moves = moves, .json = true};
    std::ostringstream out, err;
    ASSERT_EQ(app::RunReplay(replay, out, err), 0) << err.str();
    const std::vector<nlohmann::json> states = Lines(out.str());
    ASSERT_GE(states.size(), 2u);
    const nlohmann::json& last = states.back();
    EXPECT_EQ(last["score"], run["score"]) << "level " << c.level << " seed " << c.seed << ": " << moves;
    // Both sides are reduced to win or not, because the two commands spell their results
    // differently ("Win" against "win").
    EXPECT_EQ(last["state"] == "Win", run["result"] == "win") << last["state"];
    if (run["result"] == "win") {
        EXPECT_EQ(last["stars"], run["stars"]);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoplayReplay,
                         ::testing::Values(RoundTrip{1, 1}, RoundTrip{1, 4}, RoundTrip{2, 3}, RoundTrip{5, 2},
                                           RoundTrip{12, 9}));

// Stars are what a win brings: a loss shows none, and their mean is over the wins alone.
TEST(AutoplayStars, CountedOnWinsAndAveragedOverThem) {
    const std::vector<nlohmann::json> lines = Autoplay({.level = 3, .runs = 8, .seed = 1});
    ASSERT_EQ(lines.size(), 9u);
    int wins = 0, stars = 0;
    // Stops one short of the end, as the last line is the summary and not a run.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i]["result"] == "win") {
            ++wins;
            stars += lines[i]["stars"].get<int>();
            EXPECT_GE(lines[i]["stars"], 1);
        } else {
            EXPECT_EQ(lines[i]["stars"], 0) << lines[i];
        }
    }
    const nlohmann::json& summary = lines.back();
    EXPECT_EQ(summary["wins"], wins);
    // With three wins of 1, 2 and 3 stars in eight runs the mean is 6 / 3 = 2 and not 6 / 8.
    // Without a win the expected mean is 0, which also avoids dividing by zero.
    EXPECT_NEAR(summary["mean_stars"].get<double>(), wins ? static_cast<double>(stars) / wins : 0.0, 1e-3);
}

// A level given as a file plays as the level of its "levelNum", exactly as the game's own file.
TEST(AutoplayLevelFile, PlaysTheFileAsTheLevelOfItsNumber) {
    const std::filesystem::path file = engine::Assets::FindDefaultRoot() / "Levels" / "Level_2.json";
    const std::vector<nlohmann::json> own = Autoplay({.level = 2, .runs = 2, .seed = 6});
    // No level is given here, so the number 2 checked in the summary below has to come from the
    // file.
    const std::vector<nlohmann::json> given = Autoplay({.levelFile = file, .runs = 2, .seed = 6});
    ASSERT_EQ(own.size(), 3u);
    ASSERT_EQ(given.size(), 3u);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(given[i], own[i]) << i;
    EXPECT_EQ(given[2]["level"], 2);
}

TEST(AutoplayLevelFile, ABadFileIsBadInputNamingFileAndReason) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tavorin-autoplay-file-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "broken.json") << "{\"levelNum\": 3,";
    std::ofstream(dir / "list.json") << "[1, 2]";
    struct Case {
        const char* file;
        const char* reason;
    };
    // An empty reason is found in any text, so the first two cases check only the exit code and
    // the file's path.
    for (const Case& c :
         {Case{"missing.json", ""}, Case{"broken.json", ""}, Case{"list.json", "not a JSON level"}}) {
        app::AutoplayOptions options{.levelFile = dir / c.file, .runs = 1};
        std::ostringstream out, err;
        EXPECT_EQ(app::RunAutoplay(options, out, err), 2) << c.file;
        EXPECT_NE(err.str().find((dir / c.file).string()), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
