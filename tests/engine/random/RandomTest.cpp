/*
 * Fixes the behaviour of the seeded generator: its exact output, how it restarts and resumes, the
 * bounds of its ranges and the rough evenness of its draws. Seeds are constants throughout, so
 * even the statistical checks give the same result on each run. The last test covers
 * RandomStreams, where game and cosmetic draws come from one seed but must not disturb each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>

#include "engine/random/Random.h"
#include "engine/random/RandomStreams.h"

namespace {

using engine::Random;

TEST(Random, FixedSeedGivesPinnedSequence) {
    // Pinned outputs: a change of algorithm or seeding must be a deliberate decision.
    Random r(12345);
    const std::array<std::uint64_t, 4> expected{13720838825685603483ull, 2398916695208396998ull,
                                                17770384849984869256ull, 891717726879801395ull};
    for (std::uint64_t value : expected) EXPECT_EQ(r.NextU64(), value);
    // Pins the step from raw draws to a range as well, so a change in Range alone is noticed.
    Random ranged(7);
    const std::array<int, 8> expectedRange{70, 27, 83, 98, 99, 87, 6, 10};
    for (int value : expectedRange) EXPECT_EQ(ranged.Range(0, 100), value);
}

TEST(Random, SameSeedSameSequenceAndReseedRestarts) {
    Random a(99), b(99), c(100);
    bool differs = false;
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t va = a.NextU64();
        EXPECT_EQ(va, b.NextU64());
        // Two seeds may agree on a single draw by chance, so one difference in 64 draws is enough.
        differs |= va != c.NextU64();
    }
    EXPECT_TRUE(differs);
    Random d(99);
    const std::uint64_t first = d.NextU64();
    d.Seed(99);
    EXPECT_EQ(d.NextU64(), first);
}

TEST(Random, StateRestoreContinuesTheSameSequence) {
    Random r(5);
    // Ten draws move the generator on, so the saved state is one from mid-sequence and not the
    // state right after seeding.
    for (int i = 0; i < 10; ++i) (void)r.NextU64();
    const Random::StateWords saved = r.State();
    std::array<int, 16> first{};
    for (int& v : first) v = r.Range(-50, 50);
    r.SetState(saved);
    for (int v : first) EXPECT_EQ(r.Range(-50, 50), v);
}

struct IntRangeCase {
    int min, max;
};

TEST(Random, IntRangeStaysInsideHalfOpenBoundsAndReachesBothEnds) {
    // The upper bound is excluded: {10, 11} can give only 10, and {-3, 4} gives -3 to 3. The last
    // two ranges touch the limits of int, where careless bound arithmetic would overflow.
    const IntRangeCase cases[] = {
        {0, 2}, {-3, 4}, {10, 11}, {INT32_MIN, INT32_MIN + 3}, {INT32_MAX - 3, INT32_MAX}};
    Random r(42);
    for (const auto& c : cases) {
        // Both start at the opposite bound, so the draws have to pull them to the ends. With at
        // most seven values and 2000 draws, missing an end is practically impossible.
        int lowest = c.max, highest = c.min;
        for (int i = 0; i < 2000; ++i) {
            const int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        EXPECT_EQ(lowest, c.min);
        EXPECT_EQ(highest, c.max - 1);
    }
    // The width here is 4294967295, which doesn't fit in a signed int. The lower bound needs no
    // check, as no int lies below it.
    const int wide = r.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, EmptyRangesReturnTheMinimum) {
    Random r(1);
    EXPECT_EQ(r.Range(5, 5), 5);
    // With reversed bounds the first argument comes back, not the smaller one.
    EXPECT_EQ(r.Range(5, -2), 5);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(r.Range(3.f, 1.f), 3.f);
}

TEST(Random, FloatRangeIsInclusiveAndValueCoversTheUnitInterval) {
    Random r(8);
    // Started at the wrong ends so that draws must move them. Of 20000 even draws about 20 fall
    // below 0.001 and about 20 above 0.999.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float f = r.Range(-0.3f, 0.7f);
        ASSERT_GE(f, -0.3f);
        ASSERT_LE(f, 0.7f);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

TEST(Random, ChanceHonoursItsEnds) {
    Random r(3);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        ASSERT_FALSE(r.Chance(0.f));
        ASSERT_TRUE(r.Chance(1.f));
        hits += r.Chance(0.25f) ? 1 : 0;
    }
    // The standard deviation is about 43 hits (the root of 10000 * 0.25 * 0.75), so 200 allows
    // more than four of them.
    EXPECT_NEAR(hits, 2500, 200);
}

TEST(Random, SixBucketsAreRoughlyUniform) {
    Random r(2024);
    constexpr int kDraws = 60000;
    std::array<int, 6> counts{};
    for (int i = 0; i < kDraws; ++i) ++counts[static_cast<std::size_t>(r.Range(0, 6))];
    const double expected = kDraws / 6.0;
    double chiSquare = 0;
    // Each bucket expects 10000 draws; one with 10100 adds 100 * 100 / 10000 = 1 to the sum.
    for (int n : counts) chiSquare += (n - expected) * (n - expected) / expected;
    // Five degrees of freedom: p = 0.001 is at 20.5.
    EXPECT_LT(chiSquare, 20.5);
}

TEST(Random, ShuffleIsAPermutationAndPickReturnsAMember) {
    Random r(11);
    std::vector<int> items(50);
    std::iota(items.begin(), items.end(), 0);
    const std::vector<int> original = items;
    r.Shuffle(items);
    // The permutation check alone would also pass for a shuffle that did nothing.
    EXPECT_NE(items, original);
    EXPECT_TRUE(std::is_permutation(items.begin(), items.end(), original.begin()));
    std::vector<int> empty;
    r.Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::array<bool, 3> seen{};
    const std::vector<int> three{0, 1, 2};
    for (int i = 0; i < 100; ++i) seen[static_cast<std::size_t>(r.Pick(three))] = true;
    EXPECT_EQ(seen, (std::array<bool, 3>{true, true, true}));
}

TEST(Random, CosmeticDrawsNeverChangeGameDraws) {
    engine::RandomStreams quiet(77), busy(77);
    // Both objects share a seed, but busy makes 100 cosmetic draws beforehand and one more per
    // step. A shared generator would put its game draws out of step with quiet.
    for (int i = 0; i < 100; ++i) (void)busy.cosmetic.NextU64();
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(quiet.game.NextU64(), busy.game.NextU64());
        (void)busy.cosmetic.Value();
    }
    engine::RandomStreams fresh(77);
    // The two streams must not start alike, or cosmetic draws would mirror the game's.
    EXPECT_NE(fresh.game.NextU64(), fresh.cosmetic.NextU64());
}

}  // namespace
