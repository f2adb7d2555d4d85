/*
 * Checks how the combine manager and the squares group neighbouring pieces of one colour, on small
 * boards written as rows of letters. The table cases build a board, take the piece at a given cell
 * and ask the manager for the combination running through it, comparing its kind and its cells.
 * The two plain tests go one level down and call the square's own region walk. Cells are written
 * column first, then row, counted from the top left.
 */
#include <gtest/gtest.h>

#include "ScriptedBoard.h"
#include "zestora/level/FindSeparating.h"

namespace combiner_test {
namespace {

using Zestora::Scripts::Level::FindSeparating;

struct AroundCase {
    // Becomes the last part of the generated test name, so it must be unique in the table and hold
    // only characters googletest accepts there.
    const char* name;
    std::vector<std::string> rows;
    Cell from;
    // Decides whether a two by two block counts: the same board gives a MARMALADE with true and no
    // combination with false.
    bool marmalade;
    // Column, row and the step towards the blocked neighbour: {1, 0, {1, 0}} closes the right side
    // of the second square in the top row.
    std::vector<Wall> walls;
    // One expected combination at most: none when `cells` is empty.
    ItemsTypes kind;
    // When this is empty the test returns before it compares the kind, so such cases just pass
    // NONE.
    Cells cells;
};

// Googletest finds this by argument lookup, so it must stay in the namespace of the type; failures
// then show the case name.
void PrintTo(const AroundCase& c, std::ostream* os) {
    *os << c.name;
}

class CombineManagerAround : public ::testing::TestWithParam<AroundCase> {};

TEST_P(CombineManagerAround, FindsTheCombinationThroughThePiece) {
    const AroundCase& param = GetParam();
    ScriptedBoard board(param.rows, param.walls, param.marmalade);
    Item* piece = board.At(param.from.first, param.from.second);
    ASSERT_NE(piece, nullptr);
    const std::vector<Combine> found = board.manager->GetMatchesAround(*piece);
    if (param.cells.empty()) {
        EXPECT_TRUE(found.empty());
        return;
    }
    // Asserts rather than expects, because the next lines index the first element.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].nextType, param.kind);
    EXPECT_EQ(ScriptedBoard::CellsOf(found[0].items), param.cells);
}

// The boards sit near the limits of the rules. "SmallCorner" has three joined pieces but neither a
// line of three nor a block. In "CornerOfThrees" a column and a row of three share the cell {0,
// 2}, giving five cells. Both wall cases close the same edge, once from each side, which cuts the
// run of three into two and one.
INSTANTIATE_TEST_SUITE_P(
    Regions, CombineManagerAround,
    ::testing::Values(
        AroundCase{"BlockMakesFlyingPiece",
                   {"aab", "aac", "bcb"},
                   {0, 0},
                   true,
                   {},
                   ItemsTypes::MARMALADE,
                   {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        AroundCase{"BlockWithoutFlyingPiecesIsNoMatch",
                   {"aab", "aac", "bcb"},
                   {1, 1},
                   false,
                   {},
                   ItemsTypes::NONE,
                   {}},
        AroundCase{"SmallCornerIsNoMatch", {"aab", "acb", "bcb"}, {0, 0}, true, {}, ItemsTypes::NONE, {}},
        AroundCase{"TwoPiecesAreNoMatch", {"aab", "bcb"}, {1, 0}, true, {}, ItemsTypes::NONE, {}},
        AroundCase{"RunKeepsOnlyItsLine",
                   {"aaab", "acbc"},
                   {1, 0},
                   true,
                   {},
                   ItemsTypes::NONE,
                   {{0, 0}, {1, 0}, {2, 0}}},
        AroundCase{"ColumnKeepsOnlyItsLine",
                   {"ab", "aa", "ab", "cb"},
                   {0, 2},
                   true,
                   {},
                   ItemsTypes::NONE,
                   {{0, 0}, {0, 1}, {0, 2}}},
        AroundCase{"CornerOfThreesMakesWrapped",
                   {"abc", "acb", "aaa"},
                   {2, 2},
                   true,
                   {},
                   ItemsTypes::PACKAGE,
                   {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}},
        AroundCase{"FourMakesStripes",
                   {"aaaab", "cbcbc"},
                   {3, 0},
                   true,
                   {},
                   ItemsTypes::HORIZONTAL_STRIPED,
                   {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        AroundCase{"StripesWinOverTheBlockBesideThem",
                   {"aaaab", "aacbc"},
                   {0, 0},
                   true,
                   {},
                   ItemsTypes::HORIZONTAL_STRIPED,
                   {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        AroundCase{
            "ColourBombIsNotPartOfTheRegion", {"aa*a", "bcbc"}, {0, 0}, true, {}, ItemsTypes::NONE, {}},
        AroundCase{
            "IngredientIsNotPartOfTheRegion", {"aia", "aba", "bcb"}, {0, 0}, true, {}, ItemsTypes::NONE, {}},
        AroundCase{
            "WallSplitsRegion", {"aaab", "bcbc"}, {0, 0}, true, {{1, 0, {1, 0}}}, ItemsTypes::NONE, {}},
        AroundCase{"WallOnTheOtherSquareSplitsToo",
                   {"aaab", "bcbc"},
                   {0, 0},
                   true,
                   {{2, 0, {-1, 0}}},
                   ItemsTypes::NONE,
                   {}}),
    [](const ::testing::TestParamInfo<AroundCase>& info) { return std::string(info.param.name); });

TEST(CombineSquareMatches, FindMatchesAroundNeedsEnoughPieces) {
    ScriptedBoard board({"aab", "abb", "cbc"});
    Square* corner = board.field->GetSquare(0, 0);
    // The region is {0, 0}, {1, 0} and {0, 1}: three pieces meet a minimum of three, while a
    // minimum of four gives an empty list instead of a partial one.
    EXPECT_EQ(corner->FindMatchesAround(FindSeparating::NONE, 3, nullptr).size(), 3u);
    EXPECT_TRUE(corner->FindMatchesAround(FindSeparating::NONE, 4, nullptr).empty());
    // Limited to one axis, the walk only goes along it.
    EXPECT_EQ(corner->FindMatchesAround(FindSeparating::HORIZONTAL, 2, nullptr).size(), 2u);
    EXPECT_EQ(corner->FindMatchesAround(FindSeparating::VERTICAL, 2, nullptr).size(), 2u);
}

TEST(CombineSquareMatches, FindMoreMatchesSkipsCountedAndMovingPieces) {
    ScriptedBoard board({"aaa", "bcb"});
    Square* left = board.field->GetSquare(0, 0);
    std::vector<Square*> counted{board.field->GetSquare(1, 0)};
    // Only the left piece comes back: the counted middle square also stops the walk, so the third
    // matching piece is not reached.
    EXPECT_EQ(left->FindMoreMatches(0, counted, FindSeparating::NONE, nullptr).size(), 1u);
    board.At(1, 0)->falling = true;
    std::vector<Square*> none;
    // Now nothing is counted, but the falling middle piece breaks the row in the same way.
    EXPECT_EQ(left->FindMoreMatches(0, none, FindSeparating::NONE, nullptr).size(), 1u);
    // The square below holds a "b", which does not match colour 0, so the walk ends on its
    // starting square.
    EXPECT_TRUE(
        board.field->GetSquare(0, 1)->FindMoreMatches(0, none, FindSeparating::NONE, nullptr).empty());
}

}  // namespace
}  // namespace combiner_test
