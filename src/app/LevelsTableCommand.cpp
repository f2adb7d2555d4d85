/*
 * Plays each level a set number of times with the bot and prints one table row per level.
 * RunLevelsTable numbers all plays as one run of items, and RunInWorkers spreads these over the
 * workers. PlayItem turns an item into a level and a seed and returns the outcome as text; the
 * `take` callback decodes it into that level's row and prints the row once its last run is in.
 * Progress and timing go to the error stream, which keeps the table output clear of them.
 */
#include "app/LevelsTableCommand.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/BotRun.h"
#include "app/LevelProblem.h"
#include "app/OptionMessages.h"
#include "app/Workers.h"
#include "engine/assets/Assets.h"
#include "zestora/level/LevelFile.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The rows with each level's limit kind and star scores filled in; empty (with the reason in
// `error`) when a level cannot be played.
std::vector<LevelTableRow> EmptyRows(engine::Assets& assets, int levels, std::string& error) {
    // The row of level n ends up at index n - 1, which the lookup in RunLevelsTable depends on.
    std::vector<LevelTableRow> rows;
    for (int level = 1; level <= levels; ++level) {
        const std::string name = "Level_" + std::to_string(level) + ".json";
        const std::optional<nlohmann::json> json = assets.LoadJson("Levels/Level_" + std::to_string(level));
        Zestora::Scripts::Level::LevelError problem;
        const auto data = json ? Zestora::Scripts::Level::LevelFile::ReadLevel(*json, problem) : std::nullopt;
        if (!data) {
            // LevelProblem is asked for the reason first; the general message stands in when it
            // has none. The rows built so far are dropped, so one unplayable level stops the
            // command before any run.
            error = LevelProblem(assets, level);
            if (error.empty()) error = name + " cannot be read";
            return {};
        }
        LevelTableRow& row = rows.emplace_back();
        row.level = level;
        row.timed = data->limitType == Zestora::Scripts::Level::LIMIT::TIME;
        row.star1 = data->star1;
        row.star2 = data->star2;
        row.star3 = data->star3;
    }
    return rows;
}

// "levels 12 of 40 done, 2150 runs/s, 25 s left", rewritten in place at most a few times a second.
class Progress {
public:
    Progress(std::ostream& err, bool on, int total) : err_(err), on_(on), total_(total) {}

    void Update(int levelsDone, int levels, int runsDone) {
        if (!on_) return;
        const double elapsed = SecondsSince(started_);
        // Redraws at most every 0.25 s, except for the last run, which is always shown. The start
        // value -1 of shown_ lets the first call through.
        if (runsDone < total_ && elapsed - shown_ < 0.25) return;
        shown_ = elapsed;
        const double rate = elapsed > 0 ? runsDone / elapsed : 0.0;
        // 600 of 2400 runs after 6 s make 100 runs/s and 1800 / 100 = 18 s left.
        const double left = rate > 0 ? (total_ - runsDone) / rate : 0.0;
        char line[128];
        // The carriage return goes back to the line's start and the escape code clears what a
        // longer earlier text left behind.
        std::snprintf(line, sizeof line, "\rlevels %d of %d done, %.0f runs/s, %.0f s left\033[K", levelsDone,
                      levels, rate, left);
        err_ << line << std::flush;
    }
    void Finish() {
        if (on_) err_ << "\r\033[K" << std::flush;
    }

private:
    std::ostream& err_;
    bool on_;
    int total_;
    Clock::time_point started_ = Clock::now();
    double shown_ = -1;
};

// Item k is run k % runs of level k / runs + 1: each worker takes every jobs-th item across the set.
bool PlayItem(const BotSetup& setup, const LevelsTableOptions& options, int item, std::string& result) {
    // With 2000 runs, item 4001 is level 4001 / 2000 + 1 = 3 with seed + 1. Every level thus sees
    // the same seeds, whatever the number of jobs.
    const int level = item / options.runs + 1;
    const std::uint64_t seed = options.seed + static_cast<std::uint64_t>(item % options.runs);
    LevelEnd end;
    if (!PlayBotRun(setup, level, seed, end, result)) {
        // On failure `result` carries the reason, on success the encoded outcome.
        result = "level " + std::to_string(level) + ": " + result;
        return false;
    }
    result = EncodeLevelEnd(end);
    return true;
}

void TellWallTime(std::ostream& err, int levels, const LevelsTableOptions& options, double wall) {
    const long long total = static_cast<long long>(levels) * options.runs;
    // More jobs than plays would have nothing to do, so 8 jobs for 4 plays are reported as 4.
    const int jobs = static_cast<int>(std::min<long long>(options.jobs, total));
    char summary[160];
    std::snprintf(summary, sizeof summary,
                  "levels table: %d levels x %d runs in %.1f s (%.0f runs/s, %d job%s)\n", levels,
                  options.runs, wall, wall > 0 ? static_cast<double>(total) / wall : 0.0, jobs,
                  jobs == 1 ? "" : "s");
    err << summary;
}

}  // namespace

int RunLevelsTable(const LevelsTableOptions& options, std::ostream& out, std::ostream& err) {
    if (options.runs < 1 || options.jobs < 1) {
        err << "tavorin levels table: --runs and --jobs must be 1 or more\n";
        return 2;
    }
    const std::filesystem::path root =
        options.assetsRoot.empty() ? engine::Assets::FindDefaultRoot() : options.assetsRoot;
    engine::Assets content(root);
    const int levels = CountLevels(root / "Levels");
    std::string error;
    std::vector<LevelTableRow> rows = EmptyRows(content, levels, error);
    if (rows.empty()) {
        // The rows are empty for two reasons, and `error` is set only when a level could not be
        // read.
        err << "tavorin levels table: " << (levels == 0 ? "no level under " + root.string() : error) << '\n';
        return 2;
    }
    const long long total = static_cast<long long>(levels) * options.runs;
    // The product is formed in long long, and the cap keeps it within int for the casts below: 600
    // levels with 2,000,000 runs make 1.2 * 10^9 and are refused.
    if (total > 1'000'000'000) {
        err << "tavorin levels table: --runs " << options.runs << " makes more than 10^9 plays\n";
        return 2;
    }
    // The setup points to `content`, which must outlive the plays.
    const BotSetup setup{.skipIdle = true, .assetsRoot = root, .content = &content};
    auto play = [&](int item, std::string& result) { return PlayItem(setup, options, item, result); };
    const Clock::time_point started = Clock::now();
    Progress progress(err, options.progress, static_cast<int>(total));
    PrintTableHead(out, options.format);
    int stuck = 0;
    auto take = [&](int item, const std::string& result) {
        LevelTableRow& row = rows[static_cast<std::size_t>(item / options.runs)];
        row.Add(DecodeLevelEnd(result));
        const bool levelDone = row.runs == options.runs;
        if (levelDone) {
            stuck += row.stuck;
            // Clears the progress line before the row is written, as both streams may share a
            // terminal.
            progress.Finish();
            PrintTableRow(out, options.format, row);
            out.flush();
        }
        // item + 1 is the number of finished runs only when results arrive in item order.
        progress.Update(item / options.runs + (levelDone ? 1 : 0), levels, item + 1);
        return true;
    };
    const WorkEnd end = RunInWorkers(static_cast<int>(total), options.jobs, play, take, error);
    progress.Finish();
    if (end != WorkEnd::Done) {
        err << "tavorin levels table: " << error << '\n';
        // A play that failed counts as bad input (2); other ways of not finishing give 1, the same
        // code as stuck runs.
        return end == WorkEnd::ItemFailed ? 2 : 1;
    }
    TellWallTime(err, levels, options, SecondsSince(started));
    return stuck > 0 ? 1 : 0;
}

}  // namespace app
