/*
 * Runs texts through engine::AbsoluteUri and compares the encoded URI, or expects none when the
 * text has no proper scheme. The cases show the scheme being lowercased, spaces, quotes, newlines
 * and non-ASCII bytes being percent-encoded, and an existing %20 staying as it is rather than
 * becoming %2520.
 */
#include <gtest/gtest.h>

#include "engine/app/AbsoluteUri.h"

namespace {

struct UriCase {
    const char* text;
    const char* uri;  // null: not a URI
};

class AbsoluteUriCases : public ::testing::TestWithParam<UriCase> {};

TEST_P(AbsoluteUriCases, EncodesWhatMayNotStandAndKeepsTheRest) {
    const std::optional<std::string> uri = engine::AbsoluteUri(GetParam().text);
    if (GetParam().uri == nullptr) {
        // The message is built only when this check fails, so *uri is read only when there is a
        // value.
        EXPECT_FALSE(uri.has_value()) << *uri;
    } else {
        ASSERT_TRUE(uri.has_value());
        EXPECT_EQ(*uri, GetParam().uri);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AbsoluteUriCases,
    ::testing::Values(UriCase{"mailto:help@tavorin.example?subject=Tavorin Match 3",
                              "mailto:help@tavorin.example?subject=Tavorin%20Match%203"},
                      UriCase{"MAILTO:a@b.example?subject=Caf\xc3\xa9",
                              "mailto:a@b.example?subject=Caf%C3%A9"},
                      UriCase{"https://x.example/a b?q=\"1\"", "https://x.example/a%20b?q=%221%22"},
                      UriCase{"mailto:a@b.example?subject=x%20y", "mailto:a@b.example?subject=x%20y"},
                      UriCase{"mailto:a@b.example\n?x", "mailto:a@b.example%0A?x"},
                      UriCase{"no scheme here", nullptr}, UriCase{":empty", nullptr},
                      UriCase{"1a:x", nullptr}));

}  // namespace
