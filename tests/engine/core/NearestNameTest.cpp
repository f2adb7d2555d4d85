/*
 * Compares misspelt words with a fixed list of known names and checks both the bare suggestion and
 * the phrase built from it; no close match gives empty text.
 */
#include <gtest/gtest.h>

#include "engine/core/NearestName.h"

namespace {

TEST(NearestName, SuggestsOnlyASlipAway) {
    const std::vector<std::string> known = {"limitType", "limit",        "colorLimit", "star1",
                                            "--level",   "--level-file", "--seed"};
    struct Case {
        const char* word;
        const char* nearest;
    };
    // Most rows are one edit or one swap away. "LIMIT" differs from "limit" in every letter, so
    // case must not count as distance.
    const Case cases[] = {
        {"limitTpye", "limitType"},
        {"limt", "limit"},
        {"colourLimit", "colorLimit"},
        {"LIMIT", "limit"},
        {"--levl", "--level"},
        {"--seeed", "--seed"},
        {"banana", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::NearestName(c.word, known), c.nearest) << c.word;
    EXPECT_EQ(engine::DidYouMean("limt", known), "; did you mean 'limit'?");
    EXPECT_EQ(engine::DidYouMean("banana", known), "");
}

}  // namespace
