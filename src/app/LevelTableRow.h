#pragma once
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "app/HeadlessLevel.h"

namespace app {

// What the bot's runs of one level came to: one row of the difficulty table.
struct LevelTableRow {
    int level = 0;
    bool timed = false;  // a TIME level counts seconds left instead of moves
    int star1 = 0, star2 = 0, star3 = 0;
    int runs = 0, wins = 0, stuck = 0;
    int starWins[4] = {0, 0, 0, 0};  // wins by the stars they earned
    long long winScore = 0;          // the scores of the wins, added up
    std::vector<int> limitLeft;      // of every run

    void Add(const LevelEnd& end);

    [[nodiscard]] double WinRate() const;
    // Over the wins, as stars are what a win brings.
    [[nodiscard]] double MeanStars() const;
    [[nodiscard]] double StarShare(int stars) const;
    [[nodiscard]] double MeanWinScore() const;
    // Over every run.
    [[nodiscard]] double MeanLimitLeft() const;
    // The moves (or seconds) left that the best 5 % of runs reach: the 95th percentile, nearest rank.
    [[nodiscard]] int TopLimitLeft() const;
};

enum class TableFormat : std::int32_t { Text = 0, Json = 1, Markdown = 2 };

void PrintTableHead(std::ostream& out, TableFormat format);
void PrintTableRow(std::ostream& out, TableFormat format, const LevelTableRow& row);

}  // namespace app
