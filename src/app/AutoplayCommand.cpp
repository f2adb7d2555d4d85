#include "app/AutoplayCommand.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "app/HeadlessLevel.h"
#include "app/LevelFile.h"
#include "engine/log/Log.h"

namespace app {
namespace {

// A run that has not ended after this much game time is stuck: a bug to find, not to hide. A won
// run ends when the level reaches `Win` with its result stored, after the whole bonus sequence.
constexpr double kStuckSeconds = 600;

const char* ResultName(LevelOutcome outcome) {
    switch (outcome) {
        case LevelOutcome::Win:
            return "win";
        case LevelOutcome::Lose:
            return "lose";
        case LevelOutcome::Stuck:
            return "stuck";
        case LevelOutcome::Running:
            break;
    }
    return "running";
}

// A lost or stuck run earns no stars, whatever the score bar showed when it ended.
int StarsEarned(const LevelEnd& end) {
    return end.outcome == LevelOutcome::Win ? end.stars : 0;
}

// Means are printed to four decimals so that the same runs print the same text everywhere.
double Rounded(double value) {
    return std::round(value * 1e4) / 1e4;
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

struct Totals {
    int runs = 0, wins = 0, stuck = 0;
    long long score = 0, stars = 0, limitLeft = 0;

    void Add(const LevelEnd& end) {
        ++runs;
        if (end.outcome == LevelOutcome::Win) ++wins;
        if (end.outcome == LevelOutcome::Stuck) ++stuck;
        score += end.score;
        stars += StarsEarned(end);
        limitLeft += end.limitLeft;
    }
    [[nodiscard]] double Mean(long long sum) const {
        return runs > 0 ? static_cast<double>(sum) / runs : 0.0;
    }
    // Stars are what a win brings, so their mean is over the wins.
    [[nodiscard]] double MeanStars() const { return wins > 0 ? static_cast<double>(stars) / wins : 0.0; }
};

void PrintRun(std::ostream& out, bool json, int run, std::uint64_t seed, const LevelEnd& end) {
    if (json) {
        nlohmann::ordered_json j;
        j["run"] = run;
        j["seed"] = seed;
        j["result"] = ResultName(end.outcome);
        j["score"] = end.score;
        j["stars"] = StarsEarned(end);
        j["limit_left"] = end.limitLeft;
        j["moves"] = end.moves;
        j["moves_played"] = end.movesPlayed;
        out << j.dump() << '\n';
        return;
    }
    char line[160];
    std::snprintf(line, sizeof line, "%5d %20llu  %-6s %8d %6d %11d %6d", run,
                  static_cast<unsigned long long>(seed), ResultName(end.outcome), end.score, StarsEarned(end),
                  end.limitLeft, end.moves);
    out << line << '\n';
}

void PrintSummary(std::ostream& out, bool json, int level, const Totals& t, double wall) {
    const double winRate = t.runs > 0 ? static_cast<double>(t.wins) / t.runs : 0.0;
    const double perSecond = wall > 0 ? t.runs / wall : 0.0;
    if (json) {
        nlohmann::ordered_json j;
        j["summary"] = true;
        j["level"] = level;
        j["runs"] = t.runs;
        j["wins"] = t.wins;
        j["stuck"] = t.stuck;
        j["win_rate"] = Rounded(winRate);
        j["mean_score"] = Rounded(t.Mean(t.score));
        j["mean_stars"] = Rounded(t.MeanStars());
        j["mean_limit_left"] = Rounded(t.Mean(t.limitLeft));
        j["wall_seconds"] = Rounded(wall);
        j["plays_per_second"] = Rounded(perSecond);
        out << j.dump() << '\n';
        return;
    }
    out << "level " << level << ": " << t.runs << " runs, " << t.wins << " wins (win rate "
        << Fixed(winRate, 4) << "), " << t.stuck << " stuck\n"
        << "mean score " << Fixed(t.Mean(t.score), 4) << ", mean stars over wins " << Fixed(t.MeanStars(), 4)
        << ", mean limit left " << Fixed(t.Mean(t.limitLeft), 4) << '\n'
        << Fixed(wall, 3) << " s wall time, " << Fixed(perSecond, 1) << " plays per second\n";
}

}  // namespace

int RunAutoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<LevelFile> file;
    if (!options.levelFile.empty()) {
        file = ReadLevelFile(options.levelFile, "autoplay", err);
        if (!file) return 2;
    }
    const int level = file ? file->level : options.level;
    if (level < 1 || options.runs < 1) {
        err << "tavorin autoplay: --level and --runs must be at least 1\n";
        return 2;
    }
    if (!options.dataDir.empty()) engine::LogToFile(options.dataDir / "tavorin.log");
    engine::Log("autoplay: level " + std::to_string(options.level) + ", " + std::to_string(options.runs) +
                " runs from seed " + std::to_string(options.seed));
    if (!options.json) out << "  run                 seed  result    score  stars  limit_left  moves\n";
    const auto started = std::chrono::steady_clock::now();
    Totals totals;
    // Every run reads the same files: they are parsed once, by the first run.
    const std::filesystem::path root =
        options.assetsRoot.empty() ? engine::Assets::FindDefaultRoot() : options.assetsRoot;
    engine::Assets content(root);
    for (int i = 0; i < options.runs; ++i) {
        const std::uint64_t seed = options.seed + static_cast<std::uint64_t>(i);
        HeadlessLevel game({.level = level,
                            .levelFile = file ? std::optional(file->definition) : std::nullopt,
                            .seed = seed,
                            .skipIdle = options.skipIdle,
                            .autoplay = true,
                            .assetsRoot = root,
                            .sharedAssets = &content});
        std::string error;
        if (!game.Start(error)) {
            err << "tavorin autoplay: " << (file ? options.levelFile.string() + ": " : "") << error << '\n';
            return 2;
        }
        const LevelEnd end = game.RunToEnd(kStuckSeconds);
        totals.Add(end);
        PrintRun(out, options.json, i, seed, end);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    PrintSummary(out, options.json, level, totals, wall);
    return totals.stuck > 0 ? 1 : 0;
}

}  // namespace app
