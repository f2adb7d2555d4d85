#pragma once
#include <filesystem>
#include <iosfwd>

namespace app {

// `tavorin levels check [DIR]`: validates every level file ("Level_<n>.json", and
// "LevelConfigs.json" when present) in DIR (default: the game's Levels folder) and prints one line
// per level. Returns 0 when all are sound, 1 at the first bad level (naming file and field),
// 2 when DIR cannot be read or holds no level file. DIR may also be one level file, checked alone.
int RunLevelsCheck(const std::filesystem::path& dir, std::ostream& out, std::ostream& err);

// The Levels folder of the game's assets.
[[nodiscard]] std::filesystem::path DefaultLevelsDir();

}  // namespace app
