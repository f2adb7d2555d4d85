/*
 * Checks that ParseJsonText returns a value for sound text, and otherwise fills a JsonTextError
 * with a pointer to the value, a line and column, and a reason. Number overflow and excess nesting
 * name the value at fault; syntax errors have a place but an empty pointer.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/JsonText.h"

namespace {

using engine::JsonTextError;
using engine::ParseJsonText;

TEST(JsonText, ReadsSoundText) {
    JsonTextError error;
    const auto json = ParseJsonText(R"({"a": [1, 2.5, "x"], "b": {"c": null}})", error);
    ASSERT_TRUE(json) << error.Describe();
    EXPECT_EQ((*json)["a"][1], 2.5);
}

TEST(JsonText, ErrorsNameTheValueAndThePlace) {
    // For an overflow the column is that of the number's last character: 1e400 in the first case
    // spans columns 11 to 15. Text that stops early is reported one column past its end. In a
    // pointer ~ is written ~0 and / is written ~1, so the key b~/c becomes b~0~1c.
    const struct {
        const char* text;
        const char* pointer;
        std::size_t line, column;
        const char* reason;
    } cases[] = {
        {"{\"limit\": 1e400}", "/limit", 1, 15, "number overflow"},
        {"{\"a\": [1, 2,\n -1e999]}", "/a/2", 2, 7, "number overflow"},
        {"{\"a\": {\"b~/c\": 1e400}}", "/a/b~0~1c", 1, 20, "number overflow"},
        {"[[], {\"x\": 1}, 1e400]", "/2", 1, 20, "number overflow"},
        {"1e400", "", 1, 5, "number overflow"},
        {"{\"a\": 1,\n \"b\": x}", "", 2, 7, "syntax error"},
        {"{\"a\": 1", "", 1, 8, "syntax error"},
        {"{} []", "", 1, 4, "syntax error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        JsonTextError error;
        EXPECT_FALSE(ParseJsonText(c.text, error));
        EXPECT_EQ(error.pointer, c.pointer);
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.column, c.column);
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
    }
}

// The object counts as one level, so Nested(3) is {"a": [[]]}. The depth must be at least 1, or
// the unsigned subtraction wraps around.
std::string Nested(std::size_t depth) {
    return "{\"a\": " + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

TEST(JsonText, NestingIsBoundedBeforeAnythingIsBuilt) {
    JsonTextError error;
    EXPECT_TRUE(ParseJsonText(Nested(engine::kMaxJsonDepth), error)) << error.Describe();
    EXPECT_FALSE(ParseJsonText(Nested(engine::kMaxJsonDepth + 1), error));
    EXPECT_EQ(error.Describe(), "nested deeper than 100 levels");
    std::string pointer = "/a";
    // /a is already at level 2, so 99 more steps reach level 101, the first one refused.
    for (std::size_t i = 0; i + 1 < engine::kMaxJsonDepth; ++i) pointer += "/0";
    EXPECT_EQ(error.pointer, pointer);

    // 300,000 deep: refused at once, no stack overflow.
    EXPECT_FALSE(ParseJsonText(Nested(300000), error));
    EXPECT_EQ(error.reason, "nested deeper than 100 levels");
}

}  // namespace
