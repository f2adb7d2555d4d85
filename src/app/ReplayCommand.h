#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace app {

struct ReplayOptions {
    int level = 0;                    // 0: take the level from `levelFile`
    std::filesystem::path levelFile;  // a level definition outside the game's assets
    std::uint64_t seed = 1;
    std::string moves;  // "C,R,D C,R,D ..."
    bool json = false;
    std::filesystem::path assetsRoot;  // empty: the game's own assets
};

// Builds the level with the seed, prints its state after the field is built, then makes each swap
// through the player's drag path, waits for a still board and prints the state after it.
// Exit codes: 0 done, 1 the game did not come to rest, 2 bad arguments, input or moves.
int RunReplay(const ReplayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
