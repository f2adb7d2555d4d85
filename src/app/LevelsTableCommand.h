#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>

#include "app/LevelTableRow.h"

namespace app {

struct LevelsTableOptions {
    int runs = 2000;  // plays of every level; run i uses seed + i, as `tavorin autoplay` does
    std::uint64_t seed = 1;
    int jobs = 1;  // worker processes the levels' runs are spread over; the table is the same
    TableFormat format = TableFormat::Text;
    std::filesystem::path assetsRoot;  // empty: the game's own assets
    // A progress line on the error stream while the runs are played.
    bool progress = false;
};

// `tavorin levels table`: plays every level of the set `runs` times with the move finder's
// autoplay and prints one row per level (win rate, stars, moves left, scores, stuck runs).
// Exit codes: 0 done, 1 a run got stuck, 2 bad options or a level that cannot be played.
int RunLevelsTable(const LevelsTableOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
