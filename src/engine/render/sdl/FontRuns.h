#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of a line drawn with one font.
struct FontRun {
    std::string text;
    bool fallback = false;
};

// Cuts a UTF-8 line into runs: characters the main font has (`mainHas`) stay with it, the others
// go to the fallback font. Spaces and broken bytes stay with the run they are in.
[[nodiscard]] std::vector<FontRun> SplitByFont(std::string_view utf8,
                                               const std::function<bool(char32_t)>& mainHas);

}  // namespace engine
