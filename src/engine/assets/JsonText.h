#pragma once
#include <cstddef>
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

    // "line 3, column 5: <reason>" (the pointer is the caller's to show).
    [[nodiscard]] std::string Describe() const;
};

// Reads authored JSON: malformed text and numbers beyond a double (1e400) are errors with their
// position, never exceptions.
[[nodiscard]] std::optional<nlohmann::json> ParseJsonText(std::string_view text, JsonTextError& error);

}  // namespace engine
