#pragma once
#include <CLI/CLI.hpp>
#include <cstdint>

namespace app {

// Checks of option texts made before CLI11 converts them, so a bad value is told rather than
// silently wrapped or clamped ("-1" as an unsigned seed, "-1" frames run as one).

// A whole number from 0 to 2^64-1, digits only.
[[nodiscard]] CLI::Validator SeedText();
// A whole number from `low` to `high`, digits only.
[[nodiscard]] CLI::Validator WholeNumberText(std::int64_t low, std::int64_t high);
// Any text but an empty one.
[[nodiscard]] CLI::Validator NotEmptyText();

}  // namespace app
