/*
 * Builds CLI11 validators that look at an option's raw text before it is converted. Each returns
 * an empty string to accept the text or a message to reject it, and the two number checks share
 * Digits, which accepts nothing but decimal digits.
 */
#include "app/OptionChecks.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>

namespace app {
namespace {

// The number `text` spells in plain decimal digits, or nullopt (signs, spaces, overflow).
template <class T>
std::optional<T> Digits(const std::string& text) {
    // Needed because from_chars alone would read "-5" into a signed type and would stop quietly at
    // the "x" of "12x".
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits alone can still be too big: 18446744073709551616 is one past the unsigned 64-bit
    // maximum, so from_chars reports an error and the result is nullopt.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

CLI::Validator SeedText() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (Digits<std::uint64_t>(text)) return {};
            return "'" + text + "' is not a seed: a whole number from 0 to " +
                   std::to_string(std::numeric_limits<std::uint64_t>::max());
        },
        "SEED", "seed");
}

CLI::Validator WholeNumberText(std::int64_t low, std::int64_t high) {
    return CLI::Validator(
        [low, high](std::string& text) -> std::string {
            const auto value = Digits<std::int64_t>(text);
            // Both ends are included. Since Digits takes no sign, a negative `low` does not make
            // negative texts acceptable.
            if (value && *value >= low && *value <= high) return {};
            return "'" + text + "' is not a whole number from " + std::to_string(low) + " to " +
                   std::to_string(high);
        },
        "INT in [" + std::to_string(low) + " - " + std::to_string(high) + "]", "whole number");
}

CLI::Validator NotEmptyText() {
    return CLI::Validator(
        [](std::string& text) -> std::string { return text.empty() ? "must not be empty" : std::string(); },
        "TEXT", "not empty");
}

}  // namespace app
