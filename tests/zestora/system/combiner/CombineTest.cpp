/*
 * Checks the two ways a Combine gets its counts across and down. addingItem counts while pieces
 * arrive one by one, so the order of the calls matters, and ConvertToCombine counts a finished
 * region at once. The pieces belong to a ScriptedBoard, which has to outlive the Combine that
 * points to them.
 */
#include <gtest/gtest.h>

#include "ScriptedBoard.h"
#include "zestora/system/combiner/Combine.h"

namespace combiner_test {
namespace {

// Adds the pieces of colour 0 ('a') of the board in the given order.
Combine Added(const ScriptedBoard& board, const std::vector<Cell>& order) {
    Combine c;
    // Keeps the caller's order, because the same cells added in another order can give other
    // counts.
    for (const auto& [col, row] : order) c.addingItem(board.At(col, row));
    return c;
}

TEST(Combine, AddingAlongARowCountsAcross) {
    ScriptedBoard board({"aaaa"});
    const Combine c = Added(board, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    EXPECT_EQ(c.hCount, 4);
    EXPECT_EQ(c.vCount, 1);
    // Without an argument addingItem returns the piece added last.
    EXPECT_EQ(c.addingItem(), board.At(3, 0));
    EXPECT_EQ(c.latestItemPositionH, (engine::Vector2{3, 0}));
    // No step went down, so the vertical position is still at its unset value of (-1, -1).
    EXPECT_EQ(c.latestItemPositionV, (engine::Vector2{-1, -1}));
}

TEST(Combine, AddingDownAColumnCountsDown) {
    ScriptedBoard board({"a", "a", "a"});
    const Combine c = Added(board, {{0, 0}, {0, 1}, {0, 2}});
    EXPECT_EQ(c.hCount, 1);
    EXPECT_EQ(c.vCount, 3);
}

TEST(Combine, LeavingTheRowStartsTheCountAgain) {
    ScriptedBoard board({"aa", "ba"});
    // (1, 1) follows (1, 0) in the same column: a step down.
    const Combine down = Added(board, {{0, 0}, {1, 0}, {1, 1}});
    // The step down adds to the other count and leaves the two across as they are.
    EXPECT_EQ(down.hCount, 2);
    EXPECT_EQ(down.vCount, 2);
    ScriptedBoard other({"ab", "aa"});
    const Combine jump = Added(other, {{0, 0}, {0, 1}, {1, 1}});
    // The step to (1, 1) is sideways, but in another row than the first piece: across starts at 1.
    EXPECT_EQ(jump.hCount, 1);
    // The step from (0, 0) to (0, 1) made this 2, and the sideways step after it doesn't undo it.
    EXPECT_EQ(jump.vCount, 2);
}

struct RegionCase {
    const char* name;
    std::vector<std::string> rows;
    int hCount;
    int vCount;
};

void PrintTo(const RegionCase& c, std::ostream* os) {
    *os << c.name;
}

class CorrectCombine : public ::testing::TestWithParam<RegionCase> {};

TEST_P(CorrectCombine, RecountsTheRegion) {
    ScriptedBoard board(GetParam().rows);
    // Takes the pieces of colour 0 row by row. The other letters in a case only fill the board.
    std::vector<Item*> region;
    for (int r = 0; r < board.field->maxRows(); ++r)
        for (int c = 0; c < board.field->maxCols(); ++c)
            if (Item* piece = board.At(c, r); piece && piece->color == 0) region.push_back(piece);
    Combine combine;
    combine.ConvertToCombine(region);
    EXPECT_EQ(combine.hCount, GetParam().hCount);
    EXPECT_EQ(combine.vCount, GetParam().vCount);
    EXPECT_EQ(combine.items.size(), region.size());
}

// The counts are the columns and rows that the region covers, not its longest run. In the
// staircase neither row holds more than two pieces, yet columns 0 to 2 give 3 across.
INSTANTIATE_TEST_SUITE_P(Regions, CorrectCombine,
                         ::testing::Values(RegionCase{"Row", {"aaa"}, 3, 1},
                                           RegionCase{"Column", {"a", "a", "a"}, 1, 3},
                                           RegionCase{"Block", {"aa", "aa"}, 2, 2},
                                           RegionCase{"Corner", {"abb", "abb", "aaa"}, 3, 3},
                                           RegionCase{"RowWithFoot", {"aaa", "abb"}, 3, 2},
                                           RegionCase{"Staircase", {"aab", "baa"}, 3, 2}),
                         [](const ::testing::TestParamInfo<RegionCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace combiner_test
