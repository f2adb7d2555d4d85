/*
 * Checks the levels table by calling the command in process on a copy of the shipped content that
 * keeps just the first two levels. With the seed fixed, its rows can be compared with what
 * RunAutoplay reports for the same runs, and its text with that of another job count. A level that
 * cannot be loaded must end the command with 2 and be named in the error stream.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/AutoplayCommand.h"
#include "app/LevelsTableCommand.h"
#include "engine/assets/Assets.h"
#include "engine/prefs/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The game's content with only its first `levels` levels.
fs::path FirstLevels(const prefs_test::TempDir& dir, int levels) {
    const fs::path root = dir / "assets";
    fs::copy(engine::Assets::FindDefaultRoot(), root, fs::copy_options::recursive);
    // Deletes upwards from the first unwanted number and stops at the first one without a file, so
    // it relies on numbering without gaps. With two levels kept it starts at Level_3.json.
    for (int n = levels + 1; fs::exists(root / "Levels" / ("Level_" + std::to_string(n) + ".json")); ++n)
        fs::remove(root / "Levels" / ("Level_" + std::to_string(n) + ".json"));
    return root;
}

// The seed is always 4, so calls that agree on root, format and runs differ in the number of jobs
// alone. The root must hold exactly two levels, as the expected progress line says so.
std::string Table(const fs::path& root, int jobs, app::TableFormat format, int runs = 6) {
    const app::LevelsTableOptions options{
        .runs = runs, .seed = 4, .jobs = jobs, .format = format, .assetsRoot = root};
    std::ostringstream out, err;
    EXPECT_EQ(app::RunLevelsTable(options, out, err), 0) << err.str();
    EXPECT_NE(err.str().find("levels table: 2 levels x " + std::to_string(runs) + " runs"), std::string::npos)
        << err.str();
    return out.str();
}

// One row per level that says what `tavorin autoplay` says of the same runs.
TEST(LevelsTable, EachRowSumsUpTheLevelsAutoplayRuns) {
    prefs_test::TempDir dir;
    const fs::path root = FirstLevels(dir, 2);
    std::istringstream lines(Table(root, 1, app::TableFormat::Json));
    std::vector<nlohmann::json> rows;
    // The JSON form is one object per line, not an array, so each line is parsed alone.
    for (std::string line; std::getline(lines, line);) rows.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(rows.size(), 2u);
    for (int level = 1; level <= 2; ++level) {
        const nlohmann::json& row = rows[static_cast<std::size_t>(level - 1)];
        app::AutoplayOptions autoplay{.level = level, .runs = 6, .seed = 4, .json = true, .assetsRoot = root};
        std::ostringstream out, err;
        ASSERT_EQ(app::RunAutoplay(autoplay, out, err), 0) << err.str();
        const std::string text = out.str();
        // The summary is the last object autoplay prints. Searching back for the last brace finds
        // its start only while the summary holds no nested object.
        const nlohmann::json summary = nlohmann::json::parse(text.substr(text.rfind('{')));
        EXPECT_EQ(row["level"], level);
        EXPECT_EQ(row["runs"], 6);
        EXPECT_EQ(row["wins"], summary["wins"]);
        EXPECT_EQ(row["stuck"], summary["stuck"]);
        EXPECT_DOUBLE_EQ(row["mean_stars"].get<double>(), summary["mean_stars"].get<double>());
        EXPECT_DOUBLE_EQ(row["mean_limit_left"].get<double>(), summary["mean_limit_left"].get<double>());
        const auto shares = row["star_shares"].get<std::vector<double>>();
        ASSERT_EQ(shares.size(), 3u);
        // The shares divide up the won runs, so they add to 1, or to 0 when no run was won. The
        // tolerance leaves room for rounded figures.
        EXPECT_NEAR(shares[0] + shares[1] + shares[2], summary["wins"].get<int>() > 0 ? 1.0 : 0.0, 1e-3);
        EXPECT_GE(row["top5_limit_left"].get<int>(), row["mean_limit_left"].get<double>() - 1e-9);
        EXPECT_EQ(row["star_scores"].size(), 3u);
    }
}

TEST(LevelsTable, TheSameTableForAnyNumberOfJobsInEveryFormat) {
    prefs_test::TempDir dir;
    const fs::path root = FirstLevels(dir, 2);
    for (const app::TableFormat format :
         {app::TableFormat::Text, app::TableFormat::Json, app::TableFormat::Markdown}) {
        const std::string one = Table(root, 1, format, 5);
        // Four jobs may finish in a different order from one, yet the text must match to the byte.
        EXPECT_EQ(Table(root, 4, format, 5), one);
        if (format == app::TableFormat::Markdown) {
            // Searching backwards from position 0 can match only there, so this tests how the text
            // starts.
            EXPECT_EQ(one.rfind("| Level | Win rate |", 0), 0u) << one;
            EXPECT_NE(one.find("\n| 2 | "), std::string::npos) << one;
        }
    }
}

TEST(LevelsTable, ALevelThatCannotBePlayedIsBadInput) {
    prefs_test::TempDir dir;
    const fs::path root = FirstLevels(dir, 2);
    // The file is replaced whole by a level with a misspelt key, while the first level stays
    // playable.
    std::ofstream(root / "Levels" / "Level_2.json") << R"({"levelNum": 2, "colourLimit": 4})";
    std::ostringstream out, err;
    EXPECT_EQ(app::RunLevelsTable({.runs = 2, .assetsRoot = root}, out, err), 2);
    EXPECT_NE(err.str().find("Level_2.json"), std::string::npos) << err.str();
}

}  // namespace
