#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The known name closest to `word` by edit distance (letter case ignored), when it is close enough
// to be a slip: at most a third of its letters off, and never more than 3. Empty otherwise.
[[nodiscard]] std::string NearestName(std::string_view word, const std::vector<std::string>& known);
// "; did you mean 'x'?" for the nearest name, or nothing.
[[nodiscard]] std::string DidYouMean(std::string_view word, const std::vector<std::string>& known);

}  // namespace engine
