#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>

namespace app {

struct AutoplayOptions {
    int level = 1;
    std::filesystem::path
        levelFile;  // a level definition outside the game's assets (plays as its "levelNum")
    int runs = 1;
    std::uint64_t seed = 1;
    bool json = false;
    // Worker processes the runs are spread over; the output is the same for any number.
    int jobs = 1;
    // Frames in which nothing would happen pass without being run; the results are the same
    // either way.
    bool skipIdle = true;
    std::filesystem::path assetsRoot;  // empty: the game's own assets
    // The --data-dir folder: the log goes to its tavorin.log. The runs play a fresh player and never
    // read or change the store there. Empty: no log file.
    std::filesystem::path dataDir;
};

// Plays the level `runs` times with the move finder's autoplay (run i uses seed + i), no boosts and
// the continue offer declined, and prints one result per run and a summary.
// Exit codes: 0 every run ended, 1 a run got stuck, 2 bad arguments or an unplayable level.
int RunAutoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
