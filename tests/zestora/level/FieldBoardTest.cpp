/*
 * Exercises the lookups of a field: squares by coordinates, pieces filtered by kind or picked at
 * random, squares waiting for a piece, and the field's position. Boards come from cell codes, and
 * just the cells whose code fixes a piece receive one, so a plain "." stays empty here. Several
 * tests compare whole lists, which makes the row-by-row order part of what is checked. No gravity
 * runs, so the layouts stay as written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "BoardFixture.h"
#include "support/FreshStatics.h"

namespace {

using namespace board_test;

class FieldBoardTest : public ::testing::Test {
protected:
    testsupport::FreshStatics fresh_;
    engine::Engine e;
};

struct SquareCase {
    int col, row;
    // When true, coordinates off the board are pulled to the nearest edge; when false, they give
    // no square.
    bool safe;
    int wantCol, wantRow;  // -1: none
};

TEST_F(FieldBoardTest, GetSquareClampsOnlyWhenSafe) {
    FieldBoard& field = MakeBoard(e, {". . . .", ". . . .", ". . . ."});
    // The board has four columns and three rows, so the largest valid position is (3, 2). Safe (9,
    // 9) clamps on both axes to it, safe (4, 1) clamps the column alone to 3, and the unsafe (2,
    // 3) gives nothing.
    const SquareCase cases[] = {
        {-1, 0, true, 0, 0}, {-1, 0, false, -1, -1}, {4, 1, true, 3, 1}, {4, 1, false, -1, -1},
        {2, -5, true, 2, 0}, {2, 3, false, -1, -1},  {9, 9, true, 3, 2}, {-3, -3, true, 0, 0},
        {3, 2, false, 3, 2}, {0, 0, false, 0, 0},    {1, 3, true, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.col << "," << c.row << ") safe " << c.safe);
        Square* s = field.GetSquare(c.col, c.row, c.safe);
        if (c.wantCol < 0) {
            EXPECT_EQ(s, nullptr);
        } else {
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->col, c.wantCol);
            EXPECT_EQ(s->row, c.wantRow);
        }
    }
}

TEST_F(FieldBoardTest, QueriesOnAFieldWithoutSquaresAreEmpty) {
    auto& field = e.activeScene().CreateObject("F").AddComponent<FieldBoard>();
    field.fieldData.maxRows = 0;
    field.fieldData.maxCols = 0;
    // Even a safe lookup must give null here, because there is no edge square to clamp to.
    EXPECT_EQ(field.GetSquare(0, 0, true), nullptr);
    EXPECT_TRUE(field.GetItems().empty());
    EXPECT_TRUE(field.GetRandomItems(3).empty());
    EXPECT_TRUE(field.GetEmptySquares().empty());
    EXPECT_TRUE(field.GetAllExtaItems().empty());
}

TEST_F(FieldBoardTest, GetItemsFiltersInSquareOrder) {
    // Row 0: two simple pieces, a striped one, a colour bomb; row 1: a simple piece that is destroying.
    FieldBoard& field = MakeBoard(e, {".0 .1 .2H .M", ".3 _ . ."});
    // Set by hand, so the piece is still on its square and is left out when non-destroying pieces
    // are asked for.
    field.GetSquare(0, 1)->item->destroying = true;
    Item* a = field.GetSquare(0, 0)->item;
    Item* b = field.GetSquare(1, 0)->item;
    Item* striped = field.GetSquare(2, 0)->item;
    Item* bomb = field.GetSquare(3, 0)->item;
    Item* dying = field.GetSquare(0, 1)->item;
    const std::vector<Item*> exceptB{b};
    struct Case {
        bool onlySimple;
        const std::vector<Item*>* except;
        bool nonDestroying;
        std::vector<Item*> want;
    } cases[] = {
        {false, nullptr, false, {a, b, striped, bomb, dying}}, {true, nullptr, false, {a, b, dying}},
        {false, nullptr, true, {a, b, striped, bomb}},         {true, &exceptB, true, {a}},
        {false, &exceptB, false, {a, striped, bomb, dying}},
    };
    for (const auto& c : cases) EXPECT_EQ(field.GetItems(c.onlySimple, c.except, c.nonDestroying), c.want);
}

TEST_F(FieldBoardTest, APieceTurningSpecialIsNoLongerSimple) {
    FieldBoard& field = MakeBoard(e, {".0 .1 .2"});
    // The type is changed after creation, so the filter has to follow the piece's present state,
    // not the code it was made from.
    field.GetSquare(1, 0)->item->NextType(ItemsTypes::PACKAGE);
    EXPECT_EQ(field.GetItems(true).size(), 2u);
}

TEST_F(FieldBoardTest, OnlySpecialPiecesGiveNoSimplePieces) {
    FieldBoard& field = MakeBoard(e, {".0H .1V .P .M"});
    EXPECT_TRUE(field.GetItems(true, nullptr, true).empty());
    EXPECT_TRUE(field.GetRandomItems(2).empty());
}

TEST_F(FieldBoardTest, GetRandomItemsIsBoundedAndDistinct) {
    FieldBoard& field = MakeBoard(e, {".0 .1 .2 .3H", ".0 .1 .M ."});
    const std::vector<Item*> simple = field.GetItems(true, nullptr, true);
    // The striped piece, the colour bomb and the empty square do not count, which leaves five of
    // eight cells.
    ASSERT_EQ(simple.size(), 5u);
    // The values reach past both ends: -2 must give none, and 6 and 50 must give the five there
    // are.
    for (int count : {-2, 0, 1, 3, 5, 6, 50}) {
        SCOPED_TRACE(count);
        const std::vector<Item*> got = field.GetRandomItems(count);
        EXPECT_EQ(got.size(), static_cast<std::size_t>(std::clamp(count, 0, 5)));
        // A set drops repeats, so equal sizes mean no piece was picked twice.
        EXPECT_EQ(std::set<Item*>(got.begin(), got.end()).size(), got.size());
        for (Item* i : got) EXPECT_NE(std::find(simple.begin(), simple.end(), i), simple.end());
    }
}

TEST_F(FieldBoardTest, GetRandomItemsWithMoreThanThereAreReturnsAllOfThem) {
    FieldBoard& field = MakeBoard(e, {".0 .1 .2", ".H .V .M"});
    std::vector<Item*> got = field.GetRandomItems(5);
    std::vector<Item*> want = field.GetItems(true, nullptr, true);
    // The picks come in random order, so both lists are sorted by address before they are
    // compared.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
}

TEST_F(FieldBoardTest, GetRandomItemsFollowsTheGameSeed) {
    auto picks = [](std::uint64_t seed) {
        // A new engine for each call starts the random sequence afresh, so the result depends on
        // the seed alone.
        engine::Engine local(engine::EngineOptions{.seed = seed});
        FieldBoard& field = MakeBoard(local, {".0 .1 .2 .3", ".1 .2 .3 .0", ".2 .3 .0 .1"});
        std::vector<int> cells;
        // Pieces of different engines cannot be compared by address, so each becomes a cell
        // number: column 2 of row 1 is 1 * 4 + 2 = 6.
        for (Item* i : field.GetRandomItems(4)) cells.push_back(i->square->row * 4 + i->square->col);
        return cells;
    };
    EXPECT_EQ(picks(7), picks(7));
    EXPECT_NE(picks(7), picks(8));
}

TEST_F(FieldBoardTest, GetEmptySquaresListsSquaresWaitingForAPiece) {
    // Column 0 fed from the top; column 2 has a hole above; column 3 is empty under a solid block.
    FieldBoard& field = MakeBoard(e, {". .0 _ .", ". .1 . .", ". .2 . ."});
    Square* top3 = field.GetSquare(3, 0);
    top3->SetType(Zestora::Scripts::Level::SquareTypes::EmptySquare, 1,
                  Zestora::Scripts::Level::SquareTypes::SolidBlock, 1);
    std::vector<std::pair<int, int>> got;
    for (Square* s : field.GetEmptySquares()) got.emplace_back(s->col, s->row);
    // Column 1 is full and the block at the top of column 3 shuts off the two empty squares below
    // it. The hole above column 2 does not have that effect, so its lower squares are listed.
    const std::vector<std::pair<int, int>> want{{0, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}};
    EXPECT_EQ(got, want);
}

TEST_F(FieldBoardTest, GetAllExtaItemsKeepsCombinableSpecialPieces) {
    FieldBoard& field = MakeBoard(e, {".0 .1H .2", ".M .I .P"});
    // The package is special but no longer combinable, so it must drop out of the list.
    field.GetSquare(2, 1)->item->Combinable = false;
    std::vector<ItemsTypes> got;
    for (Item* i : field.GetAllExtaItems()) got.push_back(i->currentType);
    // An ingredient is never Combinable, so the bonus sequence never fires it.
    EXPECT_EQ(got, (std::vector<ItemsTypes>{ItemsTypes::HORIZONTAL_STRIPED, ItemsTypes::MULTICOLOR}));
}

TEST_F(FieldBoardTest, GetPositionReadsThePivot) {
    FieldBoard& field = MakeBoard(e, {". . ."});
    field.transform().position({3, -2, -10});
    // Without a pivot the field's own transform is read, and its z of -10 is dropped.
    EXPECT_EQ(field.GetPosition(), (engine::Vector2{3, -2}));
    auto& pivot = e.activeScene().CreateObject("Pivot");
    pivot.transform().position({-4, 5, 0});
    field.pivot = pivot.handle();
    EXPECT_EQ(field.GetPosition(), (engine::Vector2{-4, 5}));
    pivot.Destroy();
    e.RunFrames(1);
    // A destroyed pivot is not the same as one never set: the result is zero, not the field's own
    // (3, -2).
    EXPECT_EQ(field.GetPosition(), (engine::Vector2{0, 0}));
}

}  // namespace
