/*
 * Plays one level many times with the bot and reports each run and the totals. RunAutoplay settles
 * the level and the shared setup, then gives RunInWorkers two functions: play runs one seed and
 * encodes its end as text, and print decodes that text, adds it to Totals and writes the line. The
 * text form lets a result cross from a worker process to this one. PrintSummary comes last and is
 * reached only when all the work is done.
 */
#include "app/AutoplayCommand.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "app/BotRun.h"
#include "app/HeadlessLevel.h"
#include "app/LevelFile.h"
#include "app/Workers.h"
#include "engine/log/Log.h"

namespace app {
namespace {

// Means are printed to four decimals so that the same runs print the same text everywhere.
double Rounded(double value) {
    // For example 2 wins in 3 runs: 0.66666... becomes 6666.67, rounds to 6667 and gives 0.6667.
    return std::round(value * 1e4) / 1e4;
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Sums over the finished runs. Score and limit left are averaged over all runs, stars and bonus
// seconds over the wins: with 4 runs and 2 wins of 3 and 5 bonus seconds, the bonus mean is 8 / 2
// = 4, while the score sum is divided by 4.
struct Totals {
    int runs = 0, wins = 0, stuck = 0;
    long long score = 0, stars = 0, limitLeft = 0;
    double bonusSeconds = 0;

    void Add(const LevelEnd& end) {
        ++runs;
        if (end.outcome == LevelOutcome::Win) {
            ++wins;
            bonusSeconds += end.bonusSeconds;
        }
        if (end.outcome == LevelOutcome::Stuck) ++stuck;
        score += end.score;
        stars += StarsEarned(end);
        limitLeft += end.limitLeft;
    }
    [[nodiscard]] double Mean(long long sum) const {
        // The cast comes before the division to keep the fraction (7 over 2 runs is 3.5), and no
        // runs gives 0 instead of a division by zero.
        return runs > 0 ? static_cast<double>(sum) / runs : 0.0;
    }
    // Stars are what a win brings, so their mean is over the wins.
    [[nodiscard]] double MeanStars() const { return wins > 0 ? static_cast<double>(stars) / wins : 0.0; }
    [[nodiscard]] double MeanBonusSeconds() const { return wins > 0 ? bonusSeconds / wins : 0.0; }
};

void PrintRun(std::ostream& out, bool json, int run, std::uint64_t seed, const LevelEnd& end) {
    if (json) {
        // The ordered type keeps the keys in the order they are assigned; the plain json type
        // would sort them by name.
        nlohmann::ordered_json j;
        j["run"] = run;
        j["seed"] = seed;
        j["result"] = ResultName(end.outcome);
        j["score"] = end.score;
        j["stars"] = StarsEarned(end);
        j["limit_left"] = end.limitLeft;
        j["moves"] = end.moves;
        j["moves_played"] = end.movesPlayed;
        j["bonus_seconds"] = Rounded(end.bonusSeconds);
        out << j.dump() << '\n';
        return;
    }
    char line[160];
    // These widths match the heading that RunAutoplay prints, so a change to one needs the same
    // change in the other. The moves_played value appears only in the JSON form.
    std::snprintf(line, sizeof line, "%5d %20llu  %-6s %8d %6d %11d %6d %8.2f", run,
                  static_cast<unsigned long long>(seed), ResultName(end.outcome), end.score, StarsEarned(end),
                  end.limitLeft, end.moves, end.bonusSeconds);
    out << line << '\n';
}

void PrintSummary(std::ostream& out, bool json, int level, const Totals& t, double wall) {
    const double winRate = t.runs > 0 ? static_cast<double>(t.wins) / t.runs : 0.0;
    // A wall time of zero gives a rate of 0 rather than infinity.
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
        j["mean_bonus_seconds"] = Rounded(t.MeanBonusSeconds());
        j["wall_seconds"] = Rounded(wall);
        j["plays_per_second"] = Rounded(perSecond);
        out << j.dump() << '\n';
        return;
    }
    out << "level " << level << ": " << t.runs << " runs, " << t.wins << " wins (win rate "
        << Fixed(winRate, 4) << "), " << t.stuck << " stuck\n"
        << "mean score " << Fixed(t.Mean(t.score), 4) << ", mean stars over wins " << Fixed(t.MeanStars(), 4)
        << ", mean limit left " << Fixed(t.Mean(t.limitLeft), 4) << ", mean bonus seconds over wins "
        << Fixed(t.MeanBonusSeconds(), 2) << '\n'
        << Fixed(wall, 3) << " s wall time, " << Fixed(perSecond, 1) << " plays per second\n";
}

}  // namespace

int RunAutoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<LevelFile> file;
    if (!options.levelFile.empty()) {
        file = ReadLevelFile(options.levelFile, "autoplay", err);
        if (!file) return 2;
    }
    // A level file brings its own number, which takes the place of --level, so the check below
    // applies to the number that will really be played.
    const int level = file ? file->level : options.level;
    if (level < 1 || options.runs < 1 || options.jobs < 1) {
        err << "tavorin autoplay: --level, --runs and --jobs must be at least 1\n";
        return 2;
    }
    if (!options.dataDir.empty()) engine::LogToFile(options.dataDir / "tavorin.log");
    engine::Log("autoplay: level " + std::to_string(options.level) + ", " + std::to_string(options.runs) +
                " runs from seed " + std::to_string(options.seed));
    // The heading is left out in JSON mode so that every line of the output parses as JSON.
    if (!options.json)
        out << "  run                 seed  result    score  stars  limit_left  moves  bonus_s\n";
    const auto started = std::chrono::steady_clock::now();
    // Every run reads the same files: they are parsed once per worker, by its first run.
    const std::filesystem::path root =
        options.assetsRoot.empty() ? engine::Assets::FindDefaultRoot() : options.assetsRoot;
    // The setup keeps only a pointer to this object, so it must live until RunInWorkers has
    // returned.
    engine::Assets content(root);
    const BotSetup setup{.levelFile = file ? std::optional(file->definition) : std::nullopt,
                         .skipIdle = options.skipIdle,
                         .assetsRoot = root,
                         .content = &content};
    // The seed depends on the run's number alone, not on the worker that takes it: from seed 10,
    // run 3 plays seed 13 for any number of jobs.
    auto seedOf = [&options](int run) { return options.seed + static_cast<std::uint64_t>(run); };
    // On failure the result is left as PlayBotRun set it and is not an encoded end, so it must not
    // be decoded.
    auto play = [&](int run, std::string& result) {
        LevelEnd end;
        if (!PlayBotRun(setup, level, seedOf(run), end, result)) return false;
        result = EncodeLevelEnd(end);
        return true;
    };
    Totals totals;
    // The totals are added up here and not in play, because a change made inside a worker process
    // would not reach this object.
    auto print = [&](int run, const std::string& result) {
        const LevelEnd end = DecodeLevelEnd(result);
        totals.Add(end);
        PrintRun(out, options.json, run, seedOf(run), end);
        return true;
    };
    std::string error;
    if (const WorkEnd end = RunInWorkers(options.runs, options.jobs, play, print, error);
        end != WorkEnd::Done) {
        // Lines already printed stay in the output, but no summary follows. A failed item gives 2,
        // like bad arguments; any other failure of the workers gives 1.
        err << "tavorin autoplay: " << (file ? options.levelFile.string() + ": " : "") << error << '\n';
        return end == WorkEnd::ItemFailed ? 2 : 1;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    PrintSummary(out, options.json, level, totals, wall);
    // A stuck run changes the exit code only after the full summary has been printed.
    return totals.stuck > 0 ? 1 : 0;
}

}  // namespace app
