/*
 * Plays whole levels with the bot, both directly through HeadlessLevel and through the autoplay
 * command. Play builds a fresh game from a seed, starts it and runs it to its end, so that two
 * calls can be compared field by field. The command tests capture the printed JSON or text and
 * check it along with the exit code: 0 for games played to an end, 1 with a stuck run, 2 for bad
 * input. Fixture levels replace the shipped ones where a test needs a special board.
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
#include "app/HeadlessLevel.h"
#include "zestora/core/LevelManager.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

using app::HeadlessLevel;
using app::LevelEnd;
using app::LevelOutcome;

// Goes up from the source path of the test: tests/app/AutoplayTest.cpp leads to tests and from
// there to fixtures/levels. The path the compiler was given therefore has to be valid where the
// test runs.
std::filesystem::path Fixture(const char* name) {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "levels" / name;
}

nlohmann::json ReadFixture(const char* name) {
    std::ifstream in(Fixture(name));
    return nlohmann::json::parse(in);
}

LevelEnd Play(std::uint64_t seed, bool skipIdle, std::optional<nlohmann::json> levelFile = std::nullopt,
              double step = 1.0 / 60.0) {
    HeadlessLevel game({.level = 1,
                        .levelFile = std::move(levelFile),
                        .seed = seed,
                        .step = step,
                        .skipIdle = skipIdle,
                        .autoplay = true});
    std::string error;
    // EXPECT notes a failed start but lets the function go on; ASSERT can't be used in a function
    // that returns a value.
    EXPECT_TRUE(game.Start(error)) << error;
    // The bound counts game time: 600 seconds at the default step of 1/60 are 36000 frames.
    const LevelEnd end = game.RunToEnd(600);
    // Proves that frames were in fact skipped, as a comparison with the full run would show
    // nothing otherwise. A stuck game is exempt.
    if (skipIdle && end.outcome != LevelOutcome::Stuck) {
        EXPECT_GT(game.framesSkipped(), 0) << "seed " << seed;
    }
    return end;
}

std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(Autoplay, SkippingIdleFramesPlaysTheSameGame) {
    for (std::uint64_t seed : {1u, 11u, 12u, 40u}) {
        const LevelEnd everyFrame = Play(seed, false);
        // Asks for a finished game, as two games that were stuck or ran out of time could agree
        // without showing much.
        ASSERT_TRUE(everyFrame.outcome == LevelOutcome::Win || everyFrame.outcome == LevelOutcome::Lose)
            << seed;
        EXPECT_GT(everyFrame.moves, 0);
        const LevelEnd skipping = Play(seed, true);
        EXPECT_EQ(skipping.outcome, everyFrame.outcome) << "seed " << seed;
        EXPECT_EQ(skipping.score, everyFrame.score) << "seed " << seed;
        EXPECT_EQ(skipping.stars, everyFrame.stars) << "seed " << seed;
        EXPECT_EQ(skipping.limitLeft, everyFrame.limitLeft) << "seed " << seed;
        EXPECT_EQ(skipping.moves, everyFrame.moves) << "seed " << seed;
    }
}

TEST(Autoplay, SameSeedSameGameAtAnotherFrameStep) {
    // Each step is deterministic in itself: the same seed and step give the same game.
    for (double step : {1.0 / 30.0, 1.0 / 60.0}) {
        // Each call builds its own HeadlessLevel, so a difference between a and b would mean that
        // state passes from one game to the next or that something besides seed and step steers
        // the play.
        const LevelEnd a = Play(7, true, std::nullopt, step);
        const LevelEnd b = Play(7, true, std::nullopt, step);
        EXPECT_EQ(a.score, b.score) << step;
        EXPECT_EQ(a.moves, b.moves) << step;
        EXPECT_EQ(a.outcome, b.outcome) << step;
    }
}

TEST(Autoplay, JsonLinesPerRunAndASummary) {
    app::AutoplayOptions options{.level = 1, .runs = 3, .seed = 5, .json = true};
    std::ostringstream out, err;
    ASSERT_EQ(app::RunAutoplay(options, out, err), 0) << err.str();
    const std::vector<nlohmann::json> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 4u);
    int wins = 0;
    double score = 0;
    for (int i = 0; i < 3; ++i) {
        const nlohmann::json& run = lines[i];
        EXPECT_EQ(run["run"], i);
        // Run i plays with the first seed plus i, here 5, 6 and 7, so a single run can be repeated
        // by its own seed.
        EXPECT_EQ(run["seed"], 5 + i);
        const std::string result = run["result"];
        EXPECT_TRUE(result == "win" || result == "lose") << result;
        wins += result == "win";
        score += run["score"].get<int>();
        for (const char* key : {"score", "stars", "limit_left", "moves"})
            EXPECT_TRUE(run[key].is_number()) << key;
    }
    const nlohmann::json& summary = lines[3];
    EXPECT_EQ(summary["summary"], true);
    EXPECT_EQ(summary["level"], 1);
    EXPECT_EQ(summary["runs"], 3);
    EXPECT_EQ(summary["wins"], wins);
    // The tolerance leaves room for rounding in the printed mean.
    EXPECT_NEAR(summary["mean_score"].get<double>(), score / 3, 1e-3);
    EXPECT_GT(summary["plays_per_second"].get<double>(), 0);

    // The same arguments print the same runs; only the timing fields may differ.
    std::ostringstream again;
    ASSERT_EQ(app::RunAutoplay(options, again, err), 0);
    std::vector<nlohmann::json> second = Lines(again.str());
    for (auto* lines2 : {&second}) {
        (*lines2)[3].erase("wall_seconds");
        (*lines2)[3].erase("plays_per_second");
    }
    std::vector<nlohmann::json> first = lines;
    // Both summaries lose the same two fields, because JSON objects are equal only if their keys
    // match too.
    first[3].erase("wall_seconds");
    first[3].erase("plays_per_second");
    EXPECT_EQ(first, second);
}

// Spread over worker processes, the runs print exactly as they do in one process, in run order.
TEST(Autoplay, AnyNumberOfJobsPrintsTheSameRuns) {
    // Returns the output up to the timing, for comparison as plain text. Seven runs don't divide
    // evenly by three jobs, so the workers can't all have equal shares.
    const auto print = [](int jobs, bool json) {
        app::AutoplayOptions options{.level = 2, .runs = 7, .seed = 20, .json = json, .jobs = jobs};
        std::ostringstream out, err;
        EXPECT_EQ(app::RunAutoplay(options, out, err), 0) << err.str();
        std::string text = out.str();
        // Only the timing of the summary may differ.
        const std::size_t timing = json ? text.find(",\"wall_seconds\"") : text.rfind('\n', text.size() - 2);
        // In JSON the cut falls inside the summary line, just before wall_seconds. In text the
        // search starts at size - 2, ahead of the final newline, and so drops the whole last line:
        // for "a\nb\n" it starts at index 2, finds the newline at index 1 and keeps "a".
        return text.substr(0, timing);
    };
    for (const bool json : {true, false}) {
        const std::string one = print(1, json);
        // Run 6 is the last of the seven, so finding it shows that the cut has not taken runs away
        // from the comparison.
        EXPECT_NE(one.find(json ? "\"run\":6" : "\n    6 "), std::string::npos) << one;
        EXPECT_EQ(print(3, json), one) << "json " << json;
    }
}

TEST(Autoplay, ABoardWithoutAMoveIsReportedStuck) {
    // A board without a move that may not be shuffled never ends.
    const LevelEnd end = Play(1, true, ReadFixture("no_move.json"));
    EXPECT_EQ(end.outcome, LevelOutcome::Stuck);
    EXPECT_EQ(end.moves, 0);

    // One folder per process, so that test processes running in parallel don't overwrite each
    // other's content.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tavorin-autoplay-" + std::to_string(::getpid()));
    // The game's own content, with the level replaced.
    std::filesystem::remove_all(root);
    // The folder is cleared first because this copy has no overwrite option and would fail on
    // files left by an earlier run with the same process id.
    std::filesystem::copy(engine::Assets::FindDefaultRoot(), root, std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(Fixture("no_move.json"), root / "Levels" / "Level_1.json",
                               std::filesystem::copy_options::overwrite_existing);
    app::AutoplayOptions options{.level = 1, .runs = 1, .json = true, .assetsRoot = root};
    std::ostringstream out, err;
    // A stuck run gives exit code 1 even though its line and the summary are still printed, as the
    // checks below show.
    EXPECT_EQ(app::RunAutoplay(options, out, err), 1);
    EXPECT_NE(out.str().find("\"result\":\"stuck\""), std::string::npos) << out.str();
    const std::vector<nlohmann::json> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["stuck"], 1) << "the summary counts the stuck run";
    EXPECT_EQ(lines[1]["wins"], 0);
    // The same stuck game once more as plain text, to check the wording of the summary.
    options.json = false;
    std::ostringstream text;
    EXPECT_EQ(app::RunAutoplay(options, text, err), 1);
    EXPECT_NE(text.str().find("0 wins (win rate 0.0000), 1 stuck"), std::string::npos) << text.str();
    std::filesystem::remove_all(root);
}

// The numbers of a win are those of the moment the targets were met: any three pieces make the
// target here, so the bot's first swap wins with all but one move left, before the bonus spends
// them. The win counts once the level reached Win with its result stored.
TEST(Autoplay, AWinReportsTheMovesLeftWhenTheTargetsWereMet) {
    nlohmann::json level = ReadFixture("replay_small.json");
    // With ten moves allowed and one spent, limitLeft has to be 9, while the level's own Limit()
    // is down to 0 after the bonus.
    level["limit"] = 10;
    level["targets"] =
        nlohmann::json::array({{{"collectingAction", "Destroy"}, {"color", -1}, {"count", 3}}});
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        HeadlessLevel game({.level = 1, .levelFile = level, .seed = seed, .autoplay = true});
        std::string error;
        ASSERT_TRUE(game.Start(error)) << error;
        const LevelEnd end = game.RunToEnd(600);
        ASSERT_EQ(end.outcome, LevelOutcome::Win) << "seed " << seed;
        EXPECT_EQ(end.moves, 1) << "seed " << seed;
        EXPECT_EQ(end.limitLeft, 9) << "seed " << seed;
        EXPECT_EQ(game.controller().gameStatus(), Zestora::Scripts::Core::GameState::Win) << "seed " << seed;
        EXPECT_EQ(game.controller().levelData.Limit(), 0)
            << "seed " << seed << ": the bonus spent the moves left";
        EXPECT_EQ(end.score, Zestora::Scripts::Core::LevelManager::GetScore()) << "the score after the bonus";
        EXPECT_EQ(game.engine().prefs().GetInt("Level.001.StarsCount", 0), end.stars) << "seed " << seed;
        // The default of 0 makes a missing entry fail. Winning level 1 has to store 2 as the level
        // reached.
        EXPECT_EQ(game.engine().prefs().GetInt(PrefKeys::ReachedLevel, 0), 2) << "seed " << seed;
    }
}

// A second fall direction shows the idle direction hint, which waits on each group of pieces in
// turn while the bot's swaps destroy pieces of the groups still to come.
TEST(Autoplay, ALevelWithASecondFallDirectionPlaysToItsEnd) {
    // Counted over all seeds: a single game may end without the hint, but at least one has to show
    // it.
    int hinted = 0;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        HeadlessLevel game(
            {.level = 1, .levelFile = ReadFixture("side_fall.json"), .seed = seed, .autoplay = true});
        std::string error;
        ASSERT_TRUE(game.Start(error)) << error;
        const LevelEnd end = game.RunToEnd(600);
        EXPECT_TRUE(end.outcome == LevelOutcome::Win || end.outcome == LevelOutcome::Lose) << "seed " << seed;
        // Looks at the pieces on the field once the game is over, so a hint on a piece destroyed
        // before that goes uncounted.
        for (const auto* piece : game.field()->GetItems(false, nullptr, false))
            if (piece->anim.WasTriggered("direction")) ++hinted;
    }
    EXPECT_GT(hinted, 0) << "the idle direction hint never ran";
}

TEST(Autoplay, AMissingLevelIsBadInput) {
    app::AutoplayOptions options{.level = 999, .runs = 1};
    std::ostringstream out, err;
    // Exit code 2 marks bad input, apart from the 1 of a stuck run.
    EXPECT_EQ(app::RunAutoplay(options, out, err), 2);
    EXPECT_NE(err.str().find("999"), std::string::npos) << err.str();
}

}  // namespace
