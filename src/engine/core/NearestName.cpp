/*
 * Scores each known name against the word with a one-row edit distance and turns the closest
 * acceptable one into a suggestion suffix.
 */
#include "engine/core/NearestName.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

[[nodiscard]] char Lower(char c) {
    // A negative char, as in non-ASCII bytes, would be undefined behaviour in tolower.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

[[nodiscard]] std::size_t Distance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Still the previous row's value, saved because the next column needs it as its
            // diagonal.
            const std::size_t above = row[j];
            const std::size_t change = diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, change});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string NearestName(std::string_view word, const std::vector<std::string>& known) {
    // 2 letters still allow 1 edit, 7 allow 2, and 12 allow 3, not 4.
    const std::size_t allowed = std::min<std::size_t>(3, std::max<std::size_t>(1, word.size() / 3));
    std::string best;
    // One past the limit, so the strict test accepts exactly `allowed` edits; on ties the earlier
    // name stays.
    std::size_t bestDistance = allowed + 1;
    for (const std::string& name : known) {
        const std::size_t d = Distance(word, name);
        if (d < bestDistance) {
            best = name;
            bestDistance = d;
        }
    }
    return best;
}

std::string DidYouMean(std::string_view word, const std::vector<std::string>& known) {
    const std::string nearest = NearestName(word, known);
    return nearest.empty() ? std::string() : "; did you mean '" + nearest + "'?";
}

}  // namespace engine
