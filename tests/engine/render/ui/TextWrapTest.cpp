/*
 * Runs WrapText over a table of texts and widths with a measure of one unit per code point, so
 * each expected break can be counted by hand.
 */
#include <gtest/gtest.h>

#include "engine/render/ui/TextWrap.h"

namespace engine {
namespace {

// One unit per character, so widths are easy to reason about.
float Chars(std::string_view s) {
    // Counts code points, not bytes: the five three-byte characters in the table measure 5 rather
    // than 15, and so break in pairs at width 2.
    return static_cast<float>(CountCodePoints(s));
}

TEST(TextWrap, BreaksAtSpacesThenInsideWordsAndAtNewlines) {
    struct Case {
        const char* text;
        // Zero turns wrapping off; a width below one character still puts one character on the
        // line.
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"hello world", 20, {"hello world"}},
        {"hello world", 5, {"hello", "world"}},
        {"a b c d", 3, {"a b", "c d"}},
        {"abcdefgh", 3, {"abc", "def", "gh"}},
        {"go abcdefgh", 4, {"go", "abcd", "efgh"}},
        {"\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xa7\xe3\x81\x99",
         2,
         {"\xe6\x97\xa5\xe6\x9c\xac", "\xe8\xaa\x9e\xe3\x81\xa7", "\xe3\x81\x99"}},
        {"one\ntwo three", 9, {"one", "two three"}},
        {"", 5, {""}},
        {"no wrap at all", 0, {"no wrap at all"}},
        {"x", 0.5f, {"x"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrapText(c.text, c.width, Chars), c.lines) << c.text << " / " << c.width;
}

}  // namespace
}  // namespace engine
