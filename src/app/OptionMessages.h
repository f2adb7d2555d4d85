#pragma once
#include <CLI/CLI.hpp>
#include <filesystem>
#include <string>

namespace app {

// How many levels the game has: Level_1.json, Level_2.json, ... without a gap, in `levelsDir`.
[[nodiscard]] int CountLevels(const std::filesystem::path& levelsDir);
// A check for a level number, "must be 1 to N" (N: the levels in the game's assets).
[[nodiscard]] CLI::Validator LevelNumber(int count);
// A check for a count of at least one, "must be 1 or more".
[[nodiscard]] CLI::Validator OneOrMore();

// The parse error in words a person reads: "--level must be 1 to 40", or an unknown option with
// the nearest known one ("unknown option --levl; did you mean --level?"). Empty for the errors
// CLI11 already tells well (a missing value, --help, --version).
[[nodiscard]] std::string InWords(const CLI::App& cli, const CLI::ParseError& error);

}  // namespace app
