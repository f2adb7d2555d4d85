#pragma once
#include <filesystem>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace app {

// A level definition read from a file outside the game's assets, for trying a new level in the
// bot, the window or a replay without touching the game's folders.
struct LevelFile {
    nlohmann::json definition;
    // The level it plays as: its "levelNum" when that is a positive number, else 1.
    int level = 1;
};

// Reads and parses `file`. Nothing, with "tavorin COMMAND: FILE: REASON" on `err`, when the file
// cannot be read, is not JSON or holds no JSON object.
std::optional<LevelFile> ReadLevelFile(const std::filesystem::path& file, std::string_view command,
                                       std::ostream& err);

}  // namespace app
