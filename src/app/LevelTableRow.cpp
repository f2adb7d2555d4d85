/*
 * Adds up the results of one level's runs and prints them as a table row in text, Markdown or
 * JSON. Add takes one finished run at a time and only updates totals; the rates, means and
 * percentile are worked out from those totals when a row is printed. Star and score figures are
 * taken over the wins, the win rate and the limit figures over all runs. The head and the rows
 * must be printed in the same format for the columns to match.
 */
#include "app/LevelTableRow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "app/BotRun.h"

namespace app {
namespace {

// A zero `whole` gives 0 instead of a division by zero, so a level without a run or a win still
// prints numbers.
double Share(long long part, long long whole) {
    return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

// With 4 decimals, 0.123456 becomes 1234.56, then 1235, then 0.1235.
double Rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Shares(const LevelTableRow& row) {
    return Fixed(row.StarShare(1), 2) + " / " + Fixed(row.StarShare(2), 2) + " / " +
           Fixed(row.StarShare(3), 2);
}

std::string StarScores(const LevelTableRow& row) {
    return std::to_string(row.star1) + " / " + std::to_string(row.star2) + " / " + std::to_string(row.star3);
}

// Seconds on a timed level, moves elsewhere.
std::string Left(const LevelTableRow& row, double value, int decimals) {
    return Fixed(value, decimals) + (row.timed ? " s" : "");
}

void PrintJson(std::ostream& out, const LevelTableRow& row) {
    // ordered_json keeps the keys in the order they are set, and dump() without an indent stays on
    // one line, so the table comes out as one object per line.
    nlohmann::ordered_json j;
    j["level"] = row.level;
    j["limit_type"] = row.timed ? "TIME" : "MOVES";
    j["runs"] = row.runs;
    j["wins"] = row.wins;
    j["stuck"] = row.stuck;
    j["win_rate"] = Rounded(row.WinRate(), 4);
    j["mean_stars"] = Rounded(row.MeanStars(), 4);
    j["star_shares"] = {Rounded(row.StarShare(1), 4), Rounded(row.StarShare(2), 4),
                        Rounded(row.StarShare(3), 4)};
    j["mean_limit_left"] = Rounded(row.MeanLimitLeft(), 4);
    j["top5_limit_left"] = row.TopLimitLeft();
    j["mean_win_score"] = Rounded(row.MeanWinScore(), 1);
    j["star_scores"] = {row.star1, row.star2, row.star3};
    out << j.dump() << '\n';
}

}  // namespace

void LevelTableRow::Add(const LevelEnd& end) {
    ++runs;
    if (end.outcome == LevelOutcome::Stuck) ++stuck;
    if (end.outcome == LevelOutcome::Win) {
        ++wins;
        winScore += end.score;
        // The clamp keeps the index inside the four slots of starWins.
        ++starWins[std::clamp(StarsEarned(end), 0, 3)];
    }
    // Lost and stuck runs are recorded as well, so the list grows in step with `runs`, by which
    // MeanLimitLeft divides.
    limitLeft.push_back(end.limitLeft);
}

double LevelTableRow::WinRate() const {
    return Share(wins, runs);
}

double LevelTableRow::MeanStars() const {
    // One win with 1 star, one with 2 and two with 3 give (1 + 2 + 6) / 4 = 2.25.
    return Share(starWins[1] + 2LL * starWins[2] + 3LL * starWins[3], wins);
}

double LevelTableRow::StarShare(int stars) const {
    // Wins that earned no star sit in slot 0, so the shares for 1, 2 and 3 stars can add up to
    // less than 1.
    return Share(starWins[std::clamp(stars, 0, 3)], wins);
}

double LevelTableRow::MeanWinScore() const {
    return Share(winScore, wins);
}

double LevelTableRow::MeanLimitLeft() const {
    long long sum = 0;
    for (const int left : limitLeft) sum += left;
    return Share(sum, runs);
}

int LevelTableRow::TopLimitLeft() const {
    if (limitLeft.empty()) return 0;
    // Sorts a copy, as the method is const and the runs keep the order they were added in.
    std::vector<int> sorted = limitLeft;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest value that at least 95 % of the runs do not exceed.
    const auto rank = static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(sorted.size())));
    // 30 runs give ceil(28.5) = 29, so index 28; 10 runs give ceil(9.5) = 10, the largest value.
    // The clamp keeps the rank between 1 and the size before 1 is taken off.
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

void PrintTableHead(std::ostream& out, TableFormat format) {
    switch (format) {
        case TableFormat::Json:
            // No head here: each JSON row names its own fields.
            return;
        case TableFormat::Markdown:
            out << "| Level | Win rate | Mean stars (wins) | 1 / 2 / 3 stars (share of wins) | Mean moves "
                   "left "
                   "| Moves left, top 5 % | Mean score (wins) | Star scores 1 / 2 / 3 | Stuck |\n"
                << "|---|---|---|---|---|---|---|---|---|\n";
            return;
        case TableFormat::Text:
            out << "level  win_rate  mean_stars  1/2/3 star shares    moves_left  top_5%  mean_win_score"
                   "  star scores          stuck\n";
            return;
    }
}

void PrintTableRow(std::ostream& out, TableFormat format, const LevelTableRow& row) {
    switch (format) {
        case TableFormat::Json:
            PrintJson(out, row);
            return;
        case TableFormat::Markdown:
            out << "| " << row.level << " | " << Fixed(row.WinRate(), 2) << " | " << Fixed(row.MeanStars(), 2)
                << " | " << Shares(row) << " | " << Left(row, row.MeanLimitLeft(), 1) << " | "
                << Left(row, row.TopLimitLeft(), 0) << " | " << Fixed(row.MeanWinScore(), 0) << " | "
                << StarScores(row) << " | " << row.stuck << " |\n";
            return;
        case TableFormat::Text: {
            char line[256];
            // The widths repeat those of the head in PrintTableHead, so change both together.
            // snprintf cuts a line that would not fit the buffer.
            std::snprintf(line, sizeof line, "%5d  %8.3f  %10.2f  %-19s  %10s  %6s  %14.0f  %-19s  %5d",
                          row.level, row.WinRate(), row.MeanStars(), Shares(row).c_str(),
                          Left(row, row.MeanLimitLeft(), 1).c_str(), Left(row, row.TopLimitLeft(), 0).c_str(),
                          row.MeanWinScore(), StarScores(row).c_str(), row.stuck);
            out << line << '\n';
            return;
        }
    }
}

}  // namespace app
