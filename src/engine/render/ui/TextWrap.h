#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Breaks UTF-8 text into lines no wider than maxWidth as `measure` reports widths: at spaces where
// it can, inside a word (between characters) when the word alone is too wide, and always at '\n'.
[[nodiscard]] std::vector<std::string> WrapText(std::string_view text, float maxWidth,
                                                const std::function<float(std::string_view)>& measure);

// Characters (code points) in UTF-8 text.
[[nodiscard]] std::size_t CountCodePoints(std::string_view text);

}  // namespace engine
