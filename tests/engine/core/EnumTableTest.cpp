/*
 * Checks a table between enum values and names, partly at compile time, and then its answers for
 * text and numbers outside the list.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/EnumTable.h"

namespace engine {
namespace {

// The fixed underlying type makes casts such as static_cast<Fruit>(7) well defined, although no
// enumerator has that value.
enum class Fruit : std::int32_t { Apple = 0, Pear = 1, Plum = 2 };

constexpr auto kFruitNames = MakeEnumTable<Fruit>("Apple", "Pear", "Plum");

static_assert(kFruitNames.size() == 3);
static_assert(kFruitNames.Name(Fruit::Pear) == "Pear");
static_assert(kFruitNames.Parse("Plum") == Fruit::Plum);

TEST(EnumTable, NamesAndNumbersRoundTrip) {
    for (const Fruit fruit : {Fruit::Apple, Fruit::Pear, Fruit::Plum}) {
        EXPECT_EQ(kFruitNames.Parse(kFruitNames.Name(fruit)), fruit);
        EXPECT_EQ(kFruitNames.FromNumber(static_cast<long long>(fruit)), fruit);
    }
}

TEST(EnumTable, RejectsWhatIsNotInTheList) {
    for (const char* text : {"", "apple", "Apple ", "Cherry"}) EXPECT_FALSE(kFruitNames.Parse(text)) << text;
    // The low 32 bits of 1LL << 40 are all zero, so narrowing before the range check would wrongly
    // yield Apple.
    for (const long long number : {-1LL, 3LL, 1LL << 40})
        EXPECT_FALSE(kFruitNames.FromNumber(number)) << number;
    EXPECT_EQ(kFruitNames.Name(static_cast<Fruit>(7)), "?");
    EXPECT_EQ(kFruitNames.Name(static_cast<Fruit>(-1)), "?");
}

}  // namespace
}  // namespace engine
