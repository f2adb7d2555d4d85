/*
 * Checks how BonusItemCombiner turns pattern grids into a table ordered by priority, lays them
 * over a combination and names the special piece it earns. Grids come from code through Behaviour,
 * or from JSON files that TempAssets writes to a temporary folder. Tests that need real pieces
 * draw a ScriptedBoard, add a row of it to a Combine and pass that to GetBonusCombine, which
 * returns the kind and fills a list with the matched cells.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <filesystem>
#include <fstream>

#include "ScriptedBoard.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "zestora/system/combiner/BonusItemCombiner.h"

namespace combiner_test {
namespace {

using Zestora::Scripts::Core::DebugSettings;
using Zestora::Scripts::System::Combiner::BonusItemCombiner;
using Zestora::Scripts::System::Combiner::ItemCombineBehaviour;
using Zestora::Scripts::System::Combiner::ItemTemplate;
using Zestora::Scripts::System::Combiner::Matrix;

Matrix Grid(const std::vector<std::string>& rows) {
    auto m = Matrix::FromRows(rows);
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void. A grid
    // that doesn't parse is reported and the test goes on with a default Matrix.
    EXPECT_TRUE(m.has_value());
    return m.value_or(Matrix{});
}

// Builds one table entry in code, with one matrix for each grid given, so a test needs no asset
// files.
ItemCombineBehaviour Behaviour(ItemsTypes type, int priority, std::vector<std::vector<std::string>> grids) {
    ItemCombineBehaviour b;
    b.itemType = type;
    b.priority = priority;
    for (const auto& rows : grids) b.matrix.push_back(Grid(rows));
    return b;
}

const std::vector<std::string> kLineOfFour{"XXXX.", ".....", ".....", ".....", "....."};
// Five cells: a post of three and a foot of three that share the cell at column 0, row 2.
const std::vector<std::string> kCorner{"X....", "X....", "XXX..", ".....", "....."};

// An asset folder on disk that lives as long as the object. The name holds the process id, so test
// processes running side by side don't disturb each other, but two objects alive in one process
// would share and delete the same folder.
class TempAssets {
public:
    TempAssets()
        : root_(std::filesystem::temp_directory_path() / ("combines-" + std::to_string(::getpid()))) {
        // Clears what an earlier process with the same id may have left, so that stray pattern
        // files can't be loaded.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Combines");
    }
    ~TempAssets() { std::filesystem::remove_all(root_); }
    void Write(const std::string& path, const std::string& text) const {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the caller builds its Assets.
        std::ofstream(root_ / path) << text;
    }
    [[nodiscard]] const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

TEST(BonusItemCombiner, TableTurnsStripesTwiceAndOtherKindsFourTimes) {
    // The kinds are passed with priorities 2, 3, 1, so the order checked below can't come from the
    // order of input.
    BonusItemCombiner combiner(
        {Behaviour(ItemsTypes::PACKAGE, 2, {kCorner}),
         Behaviour(ItemsTypes::HORIZONTAL_STRIPED, 3, {kLineOfFour}),
         Behaviour(ItemsTypes::MULTICOLOR, 1, {{"XXXXX", ".....", ".....", ".....", "....."}})},
        DebugSettings{});
    ASSERT_EQ(combiner.bonusCombineListCount, 3);
    ASSERT_EQ(combiner.bonusCombinesPatterns.size(), 3u);
    // Ascending priority.
    EXPECT_EQ(combiner.bonusCombinesPatterns[0].itemType, ItemsTypes::MULTICOLOR);
    EXPECT_EQ(combiner.bonusCombinesPatterns[1].itemType, ItemsTypes::PACKAGE);
    EXPECT_EQ(combiner.bonusCombinesPatterns[2].itemType, ItemsTypes::HORIZONTAL_STRIPED);
    // One grid went in for each kind: the corner comes out in four turns, the striped line in two.
    EXPECT_EQ(combiner.bonusCombinesPatterns[1].matrices.size(), 4u);
    ASSERT_EQ(combiner.bonusCombinesPatterns[2].matrices.size(), 2u);
    // Turned end over end, a striped line stays horizontal.
    for (const Matrix& m : combiner.bonusCombinesPatterns[2].matrices) EXPECT_TRUE(m.IsHorizontalLine());
}

TEST(BonusItemCombiner, EmptyGridsAreLeftOut) {
    // One empty grid takes its whole kind out of the table: the package is dropped although its
    // first grid, the corner, is good.
    BonusItemCombiner combiner(
        {Behaviour(ItemsTypes::PACKAGE, 2, {kCorner, {".....", ".....", ".....", ".....", "....."}}),
         Behaviour(ItemsTypes::HORIZONTAL_STRIPED, 3, {kLineOfFour})},
        DebugSettings{});
    ASSERT_EQ(combiner.bonusCombinesPatterns.size(), 1u);
    EXPECT_EQ(combiner.bonusCombinesPatterns[0].itemType, ItemsTypes::HORIZONTAL_STRIPED);
}

TEST(BonusItemCombiner, RotationsOfTheCornerCoverAllFourCorners) {
    const Matrix corner = Grid(kCorner);
    std::set<Matrix::Mask> seen;
    // Equal masks collapse in the set, so a size of 4 proves that each quarter turn gives a
    // different mask.
    for (int q = 0; q < 4; ++q) seen.insert(corner.Rotated(q).cells());
    EXPECT_EQ(seen.size(), 4u);
    // The corner opening to the bottom right is a two-dimensional shape although no cell has both
    // column and row above 0.
    const Matrix gamma = Grid({"XXX..", "X....", "X....", ".....", "....."});
    // A plain clockwise turn of the 5 by 5 grid would leave this shape at columns 2 to 4. Finding
    // it at columns 0 to 2 shows that a turned shape ends up at the top left, where masks of equal
    // shapes can be compared.
    EXPECT_TRUE(seen.count(gamma.cells()));
    EXPECT_FALSE(gamma.IsOneLine());
}

// One pattern laid over one combination. matchedCells is read only when matches is true.
struct CompareCase {
    const char* name;
    std::vector<std::string> pattern;
    std::vector<std::string> combination;
    bool matches;
    int matchedCells;
};

// GoogleTest finds this by argument lookup and prints the case name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const CompareCase& c, std::ostream* os) {
    *os << c.name;
}

class BonusItemCombinerCompare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(BonusItemCombinerCompare, LaysThePatternOverTheCombination) {
    const CompareCase& param = GetParam();
    const Matrix pattern = Grid(param.pattern);
    const auto matched = BonusItemCombiner::CompareMatrix(pattern, Grid(param.combination));
    // Stops on a mismatch. For the cases expected to fail, the empty optional is the whole result.
    ASSERT_EQ(matched.has_value(), param.matches);
    if (matched) {
        // The result is a bit mask with one bit for each cell taken, so the number of set bits is
        // the number of cells.
        EXPECT_EQ(std::popcount(*matched), param.matchedCells);
    }
}

// Lines and two-dimensional shapes take cells differently. A line of four over a run of five takes
// all five, while the corner over a shape of seven cells takes only its own five, and the block
// over five cells takes four. The number of cells alone is not enough: XX.XX has four but no four
// in a row.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BonusItemCombinerCompare,
    ::testing::Values(
        CompareCase{"LineInLongerRunTakesTheWholeRun",
                    kLineOfFour,
                    {"XXXXX", ".....", ".....", ".....", "....."},
                    true,
                    5},
        CompareCase{
            "LineNeedsContiguousCells", kLineOfFour, {"XX.XX", ".....", ".....", ".....", "....."}, false, 0},
        CompareCase{"HorizontalLineIgnoresColumns",
                    kLineOfFour,
                    {"X....", "X....", "X....", "X....", "....."},
                    false,
                    0},
        CompareCase{
            "CornerAnywhereInTheWindow", kCorner, {".....", ".X...", ".X...", ".XXX.", "....."}, true, 5},
        CompareCase{"CornerInsideBiggerShapeTakesOnlyItsCells",
                    kCorner,
                    {"X....", "X....", "XXXX.", "X....", "....."},
                    true,
                    5},
        CompareCase{"CornerNeedsEveryCell", kCorner, {"X....", "X....", "X.X..", ".....", "....."}, false, 0},
        CompareCase{"BlockInsideRegion",
                    {"XX...", "XX...", ".....", ".....", "....."},
                    {"XXX..", ".XX..", ".....", ".....", "....."},
                    true,
                    4}),
    [](const ::testing::TestParamInfo<CompareCase>& info) { return std::string(info.param.name); });

TEST(BonusItemCombiner, FirstMatchingKindWins) {
    // A run of five also holds a run of four: the colour bomb comes first by priority.
    ScriptedBoard board({"aaaaa", "bcbcb"});
    Combine run;
    // The run is added from left to right, since Combine counts it piece by piece.
    for (int c = 0; c < 5; ++c) run.addingItem(board.At(c, 0));
    std::vector<ItemTemplate> cells;
    // NONE as the last argument means no preference, so the table is tried in its order of
    // priority.
    EXPECT_EQ(board.manager->bonusItemCombiner->GetBonusCombine(run, cells, ItemsTypes::NONE),
              ItemsTypes::MULTICOLOR);
    EXPECT_EQ(cells.size(), 5u);
    // A preferred kind that was not found gives none.
    EXPECT_EQ(board.manager->bonusItemCombiner->GetBonusCombine(run, cells, ItemsTypes::PACKAGE),
              ItemsTypes::NONE);
    // The list still held five cells from the first call, so an unsuccessful search has to empty
    // it.
    EXPECT_TRUE(cells.empty());
}

TEST(BonusItemCombiner, PiecesOutsideTheWindowAreNotPartOfTheShape) {
    // The run is seven wide but a grid covers only five columns, so the pieces at columns 5 and 6
    // must stay out of the matched cells.
    ScriptedBoard board({"aaaaaaa", "bcbcbcb"});
    Combine run;
    for (int c = 0; c < 7; ++c) run.addingItem(board.At(c, 0));
    std::vector<ItemTemplate> cells;
    EXPECT_EQ(board.manager->bonusItemCombiner->GetBonusCombine(run, cells, ItemsTypes::NONE),
              ItemsTypes::MULTICOLOR);
    EXPECT_EQ(cells.size(), 5u);
    for (const ItemTemplate& cell : cells) EXPECT_LT(cell.itemRef->square->col, 5);
}

TEST(BonusItemCombiner, DetectionIsLoggedWhenAsked) {
    DebugSettings settings;
    settings.BonusCombinesShowLog = true;
    // A combiner of its own, because the one inside the board's manager is not built with these
    // settings.
    BonusItemCombiner combiner({Behaviour(ItemsTypes::HORIZONTAL_STRIPED, 3, {kLineOfFour})}, settings);
    ScriptedBoard board({"aaaa", "bcbc"});
    Combine run;
    for (int c = 0; c < 4; ++c) run.addingItem(board.At(c, 0));
    // Set up after the board, so that messages from building the board are not in the capture.
    engine::LogCapture log;
    std::vector<ItemTemplate> cells;
    EXPECT_EQ(combiner.GetBonusCombine(run, cells, ItemsTypes::NONE), ItemsTypes::HORIZONTAL_STRIPED);
    EXPECT_TRUE(log.Contains("HORIZONTAL_STRIPED detected"));
}

// The first argument is the kind asked for, the second the kinds found. NONE takes the first one
// found, here PACKAGE before MULTICOLOR. Another kind is returned only if it is in the list, and
// otherwise the result is NONE.
TEST(BonusItemCombiner, GetCombineTypeTable) {
    using V = std::vector<ItemsTypes>;
    EXPECT_EQ(BonusItemCombiner::GetCombineType(ItemsTypes::NONE, V{}), ItemsTypes::NONE);
    EXPECT_EQ(
        BonusItemCombiner::GetCombineType(ItemsTypes::NONE, V{ItemsTypes::PACKAGE, ItemsTypes::MULTICOLOR}),
        ItemsTypes::PACKAGE);
    EXPECT_EQ(BonusItemCombiner::GetCombineType(ItemsTypes::MULTICOLOR,
                                                V{ItemsTypes::PACKAGE, ItemsTypes::MULTICOLOR}),
              ItemsTypes::MULTICOLOR);
    EXPECT_EQ(BonusItemCombiner::GetCombineType(ItemsTypes::MARMALADE, V{ItemsTypes::PACKAGE}),
              ItemsTypes::NONE);
}

TEST(BonusItemCombiner, ShippedPatternsGiveEveryKind) {
    // Reads the real asset folder, so this test fails when an edit to the pattern files takes a
    // kind out of the table.
    engine::Assets assets(engine::Assets::FindDefaultRoot());
    BonusItemCombiner combiner(assets);
    std::set<ItemsTypes> kinds;
    for (const auto& entry : combiner.bonusCombinesPatterns) kinds.insert(entry.itemType);
    EXPECT_EQ(kinds, (std::set<ItemsTypes>{ItemsTypes::MULTICOLOR, ItemsTypes::MARMALADE, ItemsTypes::PACKAGE,
                                           ItemsTypes::VERTICAL_STRIPED, ItemsTypes::HORIZONTAL_STRIPED}));
}

TEST(BonusItemCombiner, BadPatternAssetIsLoggedAndSkipped) {
    // Declared first and so destroyed last: the folder stays on disk while the Assets and the
    // combiner exist.
    TempAssets temp;
    temp.Write("Combines/Good.json", R"({"itemType": "HORIZONTAL_STRIPED", "priority": 3,
        "matrix": [["XXXX.", ".....", ".....", ".....", "....."]]})");
    temp.Write("Combines/Broken.json", R"({"itemType": "PACKAGE", "matrix": [)");
    // Valid JSON with a kind that doesn't exist, unlike the file before it, which breaks off in
    // the middle.
    temp.Write("Combines/BadKind.json", R"({"itemType": "STRIPY", "matrix": []})");
    temp.Write("Combines/BadRows.json", R"({"itemType": "PACKAGE", "matrix": [["XXX", "X"]]})");
    // Must exist before the combiner is built, because the patterns are loaded, and their errors
    // logged, during construction.
    engine::LogCapture log;
    engine::Assets assets(temp.root());
    BonusItemCombiner combiner(assets);
    // One good file is enough for a table: the three bad ones are passed over without stopping the
    // load.
    ASSERT_EQ(combiner.bonusCombinesPatterns.size(), 1u);
    EXPECT_EQ(combiner.bonusCombinesPatterns[0].itemType, ItemsTypes::HORIZONTAL_STRIPED);
    EXPECT_TRUE(log.Contains("Combines/Broken"));
    // Errors in the content are reported by their place in the JSON: /matrix/0 is the first grid
    // of the file.
    EXPECT_TRUE(log.Contains("/itemType"));
    EXPECT_TRUE(log.Contains("/matrix/0"));
}

TEST(BonusItemCombiner, NoPatternsMeansNoSpecialPieces) {
    // The folder Combines exists here but holds no files.
    TempAssets temp;
    engine::LogCapture log;
    engine::Assets assets(temp.root());
    BonusItemCombiner combiner(assets);
    EXPECT_TRUE(combiner.bonusCombinesPatterns.empty());
    EXPECT_TRUE(log.Contains("no pattern grids"));
}

}  // namespace
}  // namespace combiner_test
