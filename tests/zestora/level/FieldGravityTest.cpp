/*
 * Builds small boards from text codes, takes pieces off and runs engine frames to see how the rest
 * move. Remove() opens the gaps, RunUntilStill() drives the fall to its end, and
 * ExpectFullAndSettled() then checks that squares and pieces agree about who stands where. Squares
 * are addressed as column, row, with row 0 at the top. Where falling is held or refill is off, the
 * board runs for a fixed second and single squares are checked.
 */
#include <gtest/gtest.h>

#include "BoardDynFixture.h"
#include "zestora/level/SquareTypes.h"

namespace {

using namespace board_dyn_test;
using Zestora::Scripts::Level::SquareTypes;

// Takes pieces off the board at once, as a finished destruction does.
void Remove(FieldBoard& field, const std::vector<std::pair<int, int>>& cells) {
    for (auto [c, r] : cells)
        if (Item* item = field.GetSquare(c, r)->item) item->EndDestroy(false);
}

// Looks at the squares themselves as well as GetEmptySquares(), because that list leaves out empty
// squares under a block.
void ExpectFullAndSettled(const FieldBoard& field) {
    for (const Square* s : field.squaresArray) {
        if (s->IsNone() || !s->IsFree()) continue;
        // ASSERT returns from this helper only, not from the calling test; it keeps the checks
        // below from reading a null piece.
        ASSERT_NE(s->item, nullptr) << "column " << s->col << " row " << s->row;
        EXPECT_FALSE(s->item->falling);
        EXPECT_EQ(s->item->transform().position(), s->transform().position());
        EXPECT_EQ(s->item->square, s);
    }
    EXPECT_TRUE(field.GetEmptySquares().empty());
}

TEST(FieldGravity, PiecesFallAndNewOnesEnterUntilStill) {
    DynWorld w;
    FieldBoard& field = w.Build(Rows(5, 4));
    Item* top = field.GetSquare(2, 0)->item;
    Item* above = field.GetSquare(2, 1)->item;
    // Rows 2 to 4 of column 2 go, so the pieces from rows 1 and 0 land in rows 4 and 3, and three
    // new ones bring the board back to 20.
    Remove(field, {{2, 2}, {2, 3}, {2, 4}});
    w.e.RunFrames(3);
    EXPECT_TRUE(top->falling);
    EXPECT_TRUE(above->falling);
    EXPECT_FALSE(FieldGravity::Of(field).IsStill());
    ASSERT_TRUE(RunUntilStill(w.e, field));
    EXPECT_EQ(field.GetSquare(2, 4)->item, above) << "the column falls as one";
    EXPECT_EQ(field.GetSquare(2, 3)->item, top);
    EXPECT_EQ(field.GetItems().size(), 20u);
    EXPECT_TRUE(field.GetSquare(2, 0)->item->justCreatedItem);
    ExpectFullAndSettled(field);
}

TEST(FieldGravity, OutcomeDoesNotDependOnFrameStep) {
    std::vector<std::string> boards;
    for (double step : {1.0 / 60.0, 1.0 / 24.0, 1.0 / 144.0}) {
        // The 7 is the same in each run, so the frame step is the only thing that differs between
        // the boards.
        DynWorld w(7, step);
        FieldBoard& field = w.Build({". . . . .", ". . _ . .", ". . . . .", ". . . . .", ". . . . ."});
        Remove(field, {{0, 4}, {1, 4}, {2, 4}, {1, 3}, {3, 1}, {4, 2}});
        ASSERT_TRUE(RunUntilStill(w.e, field));
        ExpectFullAndSettled(field);
        boards.push_back(Colours(field));
    }
    EXPECT_EQ(boards[0], boards[1]);
    EXPECT_EQ(boards[0], boards[2]);
}

TEST(FieldGravity, PiecesSlideDiagonallyUnderABlock) {
    DynWorld w;
    FieldBoard& field = w.Build(Rows(4, 3));
    // A solid block in the top middle: nothing falls straight into the squares under it.
    field.GetSquare(1, 0)->item->EndDestroy(false);
    field.GetSquare(1, 0)->SetType(SquareTypes::EmptySquare, 1, SquareTypes::SolidBlock, 1);
    Remove(field, {{1, 1}, {1, 2}, {1, 3}});
    ASSERT_TRUE(field.GetEmptySquares().empty()) << "squares under a block wait for no entry";
    EXPECT_FALSE(FieldGravity::Of(field).IsStill()) << "but pieces beside them can slide in";
    ASSERT_TRUE(RunUntilStill(w.e, field));
    EXPECT_EQ(field.GetSquare(1, 0)->item, nullptr);
    ExpectFullAndSettled(field);
    // The helper skips squares that are not free, so the three squares under the block are also
    // checked by name.
    for (int r = 1; r < 4; ++r) EXPECT_NE(field.GetSquare(1, r)->item, nullptr) << r;
}

TEST(FieldGravity, FallFollowsTheSquaresDirection) {
    DynWorld w;
    // Pieces of the top row run to the right; the right column falls down.
    FieldBoard& field = w.Build({".*> .> .", "_ _ .", "_ _ ."});
    Item* left = field.GetSquare(0, 0)->item;
    // The gap travels back along the path: (2,1), (2,0), (1,0) and (0,0) each move one square on,
    // and a new piece enters at (0,0).
    Remove(field, {{2, 2}});
    ASSERT_TRUE(RunUntilStill(w.e, field));
    EXPECT_EQ(left->square, field.GetSquare(1, 0));
    ExpectFullAndSettled(field);
}

TEST(FieldGravity, NothingFallsWhileTheControllerHoldsFalling) {
    DynWorld w;
    auto& controller = w.e.activeScene().CreateObject("Controller").AddComponent<LevelManager>();
    FieldBoard& field = w.Build(Rows(3, 3));
    Item* top = field.GetSquare(0, 0)->item;
    controller.HoldFall(nullptr);
    Remove(field, {{0, 2}});
    w.e.RunSeconds(1);
    EXPECT_EQ(top->square, field.GetSquare(0, 0));
    EXPECT_EQ(field.GetSquare(0, 2)->item, nullptr);
    controller.ReleaseFall(nullptr);
    ASSERT_TRUE(RunUntilStill(w.e, field));
    EXPECT_EQ(top->square, field.GetSquare(0, 1));
}

TEST(FieldGravity, WithoutRefillOnlyPresentPiecesFall) {
    DynWorld w;
    FieldBoard& field = w.Build(Rows(3, 2));
    FieldGravity::Of(field).refill = false;
    // Six pieces less one leaves five: column 1 moves down a row and its top square stays empty.
    Remove(field, {{1, 2}});
    w.e.RunSeconds(1);
    EXPECT_EQ(field.GetSquare(1, 0)->item, nullptr);
    EXPECT_NE(field.GetSquare(1, 2)->item, nullptr);
    EXPECT_EQ(field.GetItems().size(), 5u);
}

}  // namespace
