#include <gtest/gtest.h>

#include "engine/render/sdl/FontRuns.h"

namespace {

// The main font of the cases has the ASCII letters only.
bool AsciiOnly(char32_t cp) {
    return cp < 0x80;
}

TEST(FontRuns, CharactersTheMainFontLacksGoToTheFallback) {
    struct Case {
        const char* text;
        std::vector<engine::FontRun> runs;
    };
    const Case cases[] = {
        {"level 1", {{"level 1", false}}},
        {"level\xef\xbc\x8c"
         "0 coins",
         {{"level", false}, {"\xef\xbc\x8c", true}, {"0 coins", false}}},
        {"\xe6\x98\x9f \xe6\x98\x9f", {{"\xe6\x98\x9f \xe6\x98\x9f", true}}},  // a space joins its run
        {"a\xff"
         "b",
         {{"a\xff"
           "b",
           false}}},  // a broken byte stays
        {"", {}},
    };
    for (const Case& c : cases) {
        const auto runs = engine::SplitByFont(c.text, AsciiOnly);
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.text;
            EXPECT_EQ(runs[i].fallback, c.runs[i].fallback) << c.text;
        }
    }
}

}  // namespace
