/*
 * Checks how CombineManager finds runs of one colour, merges those that cross and gives each
 * combination its kind. Boards are drawn as text and built by ScriptedBoard. GetCombines returns
 * the combinations with counts and kind, while GetCombinedItems returns plain lists of pieces and,
 * when its flag is true, marks a piece with the kind. A table covers named boards, and a nested
 * loop covers the crossings of two runs of three to seven pieces.
 */
#include <gtest/gtest.h>

#include "ScriptedBoard.h"
#include "zestora/system/combiner/CombineManager.h"

namespace combiner_test {
namespace {

// One combination that a board must give. The cells are a set, so a shared piece that the
// combination lists once for each run still compares equal.
struct Expected {
    ItemsTypes kind;
    Cells cells;
};

// A board and the combinations it must give, in the order in which GetCombines returns them.
struct ScanCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<Wall> walls;
    std::vector<Expected> combines;
};

void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << c.name;
}

class CombineManagerScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(CombineManagerScan, FindsTheRunsOfTheBoard) {
    const ScanCase& param = GetParam();
    ScriptedBoard board(param.rows, param.walls);
    const std::vector<Combine> found = board.manager->GetCombines(*board.field);
    // Stops on a different count, because the loop below uses the same index for both lists.
    ASSERT_EQ(found.size(), param.combines.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].nextType, param.combines[i].kind) << "combination " << i;
        EXPECT_EQ(ScriptedBoard::CellsOf(found[i].items), param.combines[i].cells) << "combination " << i;
    }
}

// A wall on the side of larger x of the square at column 1, row 0, which puts it between columns 1
// and 2.
const Wall kWallRightOf1{1, 0, {1, 0}};

// NONE as a kind means a plain run that makes no special piece. The wall between columns 1 and 2
// cuts aaaa into two pairs, which are no run, and aaaaa into a pair and a run of three. In aaiaa
// all five pieces have colour 0, yet the ingredient still breaks the run. When three runs merge in
// two steps, both results stay in the list: first five cells, then all seven.
INSTANTIATE_TEST_SUITE_P(
    Boards, CombineManagerScan,
    ::testing::Values(
        ScanCase{"NoRun", {"abab", "baba"}, {}, {}},
        ScanCase{"RunOfThreeHasNoKind", {"aaab", "bcbc"}, {}, {{ItemsTypes::NONE, {{0, 0}, {1, 0}, {2, 0}}}}},
        ScanCase{"VerticalRunOfThree",
                 {"ab", "ac", "ab", "cb"},
                 {},
                 {{ItemsTypes::NONE, {{0, 0}, {0, 1}, {0, 2}}}}},
        ScanCase{"BlockOfFourIsNoRun", {"aab", "aac", "bcb"}, {}, {}},
        ScanCase{"HorizontalFourMakesHorizontalStripes",
                 {"aaaab", "bcbcb"},
                 {},
                 {{ItemsTypes::HORIZONTAL_STRIPED, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}}}},
        ScanCase{"VerticalFourMakesVerticalStripes",
                 {"ab", "ac", "ab", "ac", "bc"},
                 {},
                 {{ItemsTypes::VERTICAL_STRIPED, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}}}},
        ScanCase{"FiveMakesColourBomb",
                 {"baaaaab", "cbcbcbc"},
                 {},
                 {{ItemsTypes::MULTICOLOR, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}}}},
        ScanCase{"CornerMakesWrapped",
                 {"abc", "acb", "aaa"},
                 {},
                 {{ItemsTypes::PACKAGE, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}}}},
        ScanCase{"TMakesWrapped",
                 {"aaa", "bac", "cab"},
                 {},
                 {{ItemsTypes::PACKAGE, {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {1, 2}}}}},
        ScanCase{"CrossMakesWrapped",
                 {"bac", "aaa", "cab"},
                 {},
                 {{ItemsTypes::PACKAGE, {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}}}}},
        // The bar merges with the first post; the second post then merges with that merge.
        ScanCase{"ThreeRunsMergeTwice",
                 {"aba", "aaa", "aba"},
                 {},
                 {{ItemsTypes::PACKAGE, {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 1}}},
                  {ItemsTypes::PACKAGE, {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 1}, {2, 0}, {2, 2}}}}},
        ScanCase{"ColourBombStopsRun", {"aa*aa", "bcbcb"}, {}, {}},
        ScanCase{"ColourBombOfTheRunColourJoinsNothing",
                 {"aaa*b", "bcbcb"},
                 {},
                 {{ItemsTypes::NONE, {{0, 0}, {1, 0}, {2, 0}}}}},
        ScanCase{"IngredientStopsRun", {"aaiaa", "bcbcb"}, {}, {}},
        ScanCase{"IngredientStopsVerticalRun", {"ab", "ac", "ib", "ac", "ab"}, {}, {}},
        ScanCase{"WallSplitsRun", {"aaaa", "bcbc"}, {kWallRightOf1}, {}},
        ScanCase{"WallLeavesRunOfThreeBehindIt",
                 {"aaaaa", "bcbcb"},
                 {kWallRightOf1},
                 {{ItemsTypes::NONE, {{2, 0}, {3, 0}, {4, 0}}}}},
        ScanCase{"HoleSplitsRun", {"aa#aa", "bcbcb"}, {}, {}},
        ScanCase{
            "TwoSeparateRuns",
            {"aaab", "bcbc", "dddb"},
            {},
            {{ItemsTypes::NONE, {{0, 0}, {1, 0}, {2, 0}}}, {ItemsTypes::NONE, {{0, 2}, {1, 2}, {2, 2}}}}}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

TEST(CombineManager, RunOfThreeCountsAcross) {
    ScriptedBoard board({"baaa", "cbcb"});
    const std::vector<Combine> found = board.manager->GetCombines(*board.field);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].hCount, 3);
    // A single row still counts as one down, so the smallest count is 1 and not 0.
    EXPECT_EQ(found[0].vCount, 1);
    EXPECT_EQ(found[0].color, 0);
    EXPECT_EQ(found[0].items.size(), 3u);
}

TEST(CombineManager, FallingAndDestroyingPiecesAreNotScanned) {
    for (const bool falling : {true, false}) {
        // A new board for each pass, so that only one of the two flags is set at a time.
        ScriptedBoard board({"aaab", "bcbc"});
        // Without the middle piece the other two stand alone at columns 0 and 2, so one skipped
        // piece is enough to leave no run.
        Item* middle = board.At(1, 0);
        (falling ? middle->falling : middle->destroying) = true;
        EXPECT_TRUE(board.manager->GetCombines(*board.field).empty()) << (falling ? "falling" : "destroying");
    }
}

TEST(CombineManager, CrossingRunsMergeIntoOneCombinationWithBothRuns) {
    ScriptedBoard board({"abc", "acb", "aaa"});
    const std::vector<Combine> found = board.manager->GetCombines(*board.field);
    ASSERT_EQ(found.size(), 1u);
    // Both runs are kept whole; the shared corner piece is listed once per run.
    EXPECT_EQ(found[0].items.size(), 6u);
    // The merged combination takes the count across from the bar and the count down from the post.
    EXPECT_EQ(found[0].hCount, 3);
    EXPECT_EQ(found[0].vCount, 3);
}

// Every way a horizontal and a vertical run of one colour can cross on a 9 x 9 board makes one
// combination that holds both runs and a special kind: a colour bomb when a run reaches five,
// otherwise a wrapped piece.
TEST(CombineManager, EveryCrossingShapeMatchesAGrid) {
    int shapes = 0;
    for (int across = 3; across <= 7; ++across) {
        for (int down = 3; down <= 7; ++down) {
            for (int i = 0; i < across; ++i) {
                for (int j = 0; j < down; ++j) {
                    // The background has no colour 0 and no run of its own, so each combination
                    // found must come from the cells drawn below.
                    std::vector<std::string> rows = QuietRows(9, 9);
                    // Starting at 1, the longest run of seven covers 1 to 7 of the indices 0 to 8
                    // and leaves a free cell at either end.
                    const int left = 1, top = 1;
                    Cells cells;
                    // The bar lies in row top + j and the post in column left + i, so they meet at
                    // step i of the bar and step j of the post. For 3 by 3 with i = 0 and j = 2
                    // this draws an L with its corner at column 1, row 3. The set keeps the shared
                    // cell once, which leaves five cells.
                    for (int k = 0; k < across; ++k) cells.insert({left + k, top + j});
                    for (int k = 0; k < down; ++k) cells.insert({left + i, top + k});
                    for (const auto& [c, r] : cells) rows[r][c] = 'a';
                    ScriptedBoard board(rows);
                    const std::vector<Combine> found = board.manager->GetCombines(*board.field);
                    // Set inside the innermost loop, so a failure names the shape that caused it.
                    SCOPED_TRACE(testing::Message()
                                 << across << " across, " << down << " down, crossing at " << i << "," << j);
                    ASSERT_EQ(found.size(), 1u);
                    const ItemsTypes expected =
                        across >= 5 || down >= 5 ? ItemsTypes::MULTICOLOR : ItemsTypes::PACKAGE;
                    EXPECT_EQ(found[0].nextType, expected);
                    EXPECT_EQ(ScriptedBoard::CellsOf(found[0].items), cells);
                    ++shapes;
                }
            }
        }
    }
    // The sum of 3 to 7 is 25 crossing places in each direction, and 25 times 25 is 625. This
    // guards against loops that skip shapes.
    EXPECT_EQ(shapes, 625);
}

TEST(CombineManager, CombinedItemsHandsTheKindToOnePieceOfTheRun) {
    ScriptedBoard board({"aaaab", "bcbcb"});
    const auto lists = board.manager->GetCombinedItems(*board.field, true);
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].size(), 4u);
    int marked = 0;
    // Each comparison adds 0 or 1, so the sum is the number of marked pieces.
    for (const Item* piece : lists[0]) marked += piece->nextType == ItemsTypes::HORIZONTAL_STRIPED;
    // Exactly one: with two marks a single run of four would make two striped pieces. Which piece
    // gets it is left open here.
    EXPECT_EQ(marked, 1);
}

TEST(CombineManager, CombinedItemsWithoutKindsLeavesPiecesAlone) {
    ScriptedBoard board({"aaab", "bcbc", "dddb"});
    // With false the lists are still built, one for each run, but no piece is given a kind.
    const auto lists = board.manager->GetCombinedItems(*board.field, false);
    ASSERT_EQ(lists.size(), 2u);
    for (const auto& list : lists)
        for (const Item* piece : list) EXPECT_EQ(piece->nextType, ItemsTypes::NONE);
}

}  // namespace
}  // namespace combiner_test
