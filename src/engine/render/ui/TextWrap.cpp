/*
 * Greedy line breaking for UTF-8 text, with every width taken from the caller's measure function.
 * WrapText cuts the text at '\n' and hands each piece to WrapParagraph, which adds words to the
 * current line until the next one no longer fits. A word too wide for a line of its own goes to
 * BreakWord, which leaves its tail as the current line so that later words can join it.
 */
#include "engine/render/ui/TextWrap.h"

namespace engine {
namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx: in "é" (C3 A9), C3 masks to
// C0 and A9 to 80.
[[nodiscard]] bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Splits a word too wide for a line into pieces that fit, a character at a time.
void BreakWord(std::string_view word, float maxWidth, const std::function<float(std::string_view)>& measure,
               std::vector<std::string>& lines, std::string& current) {
    std::size_t start = 0, last = 0;  // last: the character boundary before i
    // Runs one step past the last byte so the final piece is measured too. With "abcde", one unit
    // per character and maxWidth 2, i = 3 cuts off "ab", i = 5 cuts off "cd", and "e" remains.
    for (std::size_t i = 1; i <= word.size(); ++i) {
        if (i < word.size() && IsContinuation(word[i])) continue;
        // One character always stays on its line, however narrow the line.
        if (last > start && measure(word.substr(start, i - start)) > maxWidth) {
            lines.emplace_back(word.substr(start, last - start));
            start = last;
        }
        last = i;
    }
    current = std::string(word.substr(start));
}

void WrapParagraph(std::string_view paragraph, float maxWidth,
                   const std::function<float(std::string_view)>& measure, std::vector<std::string>& lines) {
    std::string current;
    std::size_t pos = 0;
    // `<=` lets an empty paragraph through once; it ends up as one empty line, so blank lines
    // survive.
    while (pos <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', pos);
        if (space == std::string_view::npos) space = paragraph.size();
        const std::string_view word = paragraph.substr(pos, space - pos);
        pos = space + 1;
        // An empty word before the end means a repeated or leading space: repeated ones are kept
        // inside a line, leading ones dropped.
        if (word.empty() && space < paragraph.size()) {
            if (!current.empty()) current += ' ';
            continue;
        }
        const std::string joined = current.empty() ? std::string(word) : current + ' ' + std::string(word);
        if (measure(joined) <= maxWidth) {
            current = joined;
            continue;
        }
        if (!current.empty()) lines.push_back(current);
        current.clear();
        if (measure(word) <= maxWidth)
            current = std::string(word);
        else
            BreakWord(word, maxWidth, measure, lines, current);
    }
    lines.push_back(current);
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, float maxWidth,
                                  const std::function<float(std::string_view)>& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        if (maxWidth > 0)
            WrapParagraph(paragraph, maxWidth, measure, lines);
        else
            lines.emplace_back(paragraph);
        // Tested after the piece is added, so "a\n" gives two lines, "a" and "".
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

std::size_t CountCodePoints(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if (!IsContinuation(c)) ++n;
    return n;
}

}  // namespace engine
