#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What stopped a JSON text from being read, and where: `pointer` is the JSON pointer of the value
// at fault (empty when the text itself is broken), `line` and `column` are 1-based.
struct JsonTextError {
    std::string pointer;
    std::size_t line = 1;
    std::size_t column = 1;
    std::string reason;

    // "line 3, column 5: <reason>", or the reason alone when the place is not known (line 0);
    // the pointer is the caller's to show.
    [[nodiscard]] std::string Describe() const;
};

// Deepest nesting of arrays and objects that authored content may use. The game's own files use
// under ten; a bound keeps the recursive copies and comparisons of a document off the end of the
// stack.
inline constexpr std::size_t kMaxJsonDepth = 100;

// Largest authored JSON file that is read at all (the game's own are a few kilobytes).
inline constexpr std::uintmax_t kMaxJsonFileBytes = 1024 * 1024;

// Why `file` is refused before reading (missing, not a regular file, or over kMaxJsonFileBytes),
// or empty when it may be read.
[[nodiscard]] std::string RefuseJsonFile(const std::filesystem::path& file);

// Reads authored JSON: malformed text, numbers beyond a double (1e400) and documents nested deeper
// than kMaxJsonDepth are errors naming their place, never exceptions; nothing is built before the
// whole text has passed.
[[nodiscard]] std::optional<nlohmann::json> ParseJsonText(std::string_view text, JsonTextError& error);

// RefuseJsonFile, then ParseJsonText of the file's text; a refusal or a failed read is an error
// without a place (line 0).
[[nodiscard]] std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file,
                                                         JsonTextError& error);

}  // namespace engine
