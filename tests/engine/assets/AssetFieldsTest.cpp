/*
 * Checks how engine::Field converts a JSON value into a C++ field by the field's type, and what it
 * refuses. Read wraps one value in an object, calls Field and turns a thrown AssetFieldError into
 * its reason text, so an empty string means the value was accepted.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/AssetFields.h"

namespace {

using nlohmann::json;

// Reads {"v": <text>} into a V; returns the error's reason, or "" when the value was taken.
template <class V>
std::string Read(const char* text, V& out) {
    try {
        engine::Field(json::parse(std::string("{\"v\": ") + text + "}"), "v", out);
        return "";
    } catch (const engine::AssetFieldError& e) {
        // Each refusal must also point at the field, not just give a reason.
        EXPECT_EQ(e.pointer(), "/v") << text;
        return e.reason();
    }
}

TEST(AssetFields, IntegersAreTakenOnlyWhenWholeAndInRange) {
    // 20.0 is refused although it is whole, because JSON text with a fraction parses as a
    // floating-point number. 4294967316 is 2^32 + 20, which would turn into a believable 20 if it
    // were cut to 32 bits.
    const struct {
        const char* text;
        bool taken;
    } cases[] = {
        {"7", true},           {"-2147483648", true}, {"2147483647", true},   {"0", true},
        {"20.9", false},       {"20.0", false},       {"true", false},        {"false", false},
        {"2147483648", false}, {"4294967316", false}, {"-2147483649", false}, {"18446744073709551615", false},
        {"\"7\"", false},      {"null", true},        {"[7]", false},
    };
    for (const auto& c : cases) {
        // No refused case would convert to 5, so a changed field can't go unnoticed.
        int value = 5;
        const std::string reason = Read(c.text, value);
        EXPECT_EQ(reason.empty(), c.taken) << c.text << ": " << reason;
        if (!c.taken) {
            EXPECT_EQ(value, 5) << c.text;  // a refused value leaves the field as it was
        }
    }
}

TEST(AssetFields, EachIntegerTypeKeepsItsOwnRange) {
    std::uint32_t u = 0;
    EXPECT_EQ(Read("4294967295", u), "");
    EXPECT_EQ(u, 4294967295u);
    // 2^32, one past the largest 32-bit unsigned value.
    EXPECT_NE(Read("4294967296", u), "");
    EXPECT_NE(Read("-1", u), "");
    std::int64_t wide = 0;
    EXPECT_EQ(Read("4294967316", wide), "");
    EXPECT_EQ(wide, 4294967316LL);
    // 2^63, one past the largest signed 64-bit value.
    EXPECT_NE(Read("9223372036854775808", wide), "");
    std::uint8_t small = 0;
    EXPECT_NE(Read("256", small), "");
}

TEST(AssetFields, FlagsAndFractionsAreNotConfused) {
    bool flag = false;
    EXPECT_EQ(Read("true", flag), "");
    EXPECT_TRUE(flag);
    EXPECT_EQ(Read("1", flag), "expected true or false, got 1");
    EXPECT_NE(Read("\"yes\"", flag), "");
    float speed = 0;
    // A whole number is fine for a float, while true is not taken as 1.
    EXPECT_EQ(Read("2", speed), "");
    EXPECT_EQ(speed, 2.0f);
    EXPECT_EQ(Read("0.25", speed), "");
    EXPECT_EQ(speed, 0.25f);
    EXPECT_EQ(Read("true", speed), "expected a number, got true");
    EXPECT_NE(Read("1e300", speed), "");  // beyond a float: refused, not infinity
    double precise = 0;
    EXPECT_EQ(Read("1e300", precise), "");
}

}  // namespace
