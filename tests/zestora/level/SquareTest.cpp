/*
 * Checks single squares on small boards written as rows of text codes: how blocks stack and wear
 * off, where pieces fall, which neighbours are reachable and how columns are fed. Positions are
 * column first, then row, with row 0 at the top. Destruction and repeated hits take effect across
 * frames, so several tests run a frame between an action and its check.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "support/FreshStatics.h"

namespace {

using namespace board_test;
using Zestora::Scripts::Level::SquareTypes;

class SquareTest : public ::testing::Test {
protected:
    // Declared before the engine, so it is constructed first and destroyed last, and covers the
    // engine's whole lifetime.
    testsupport::FreshStatics fresh_;
    engine::Engine e;
};

// Maps a null square to {-1, -1}, so "no square" can sit in the same table as real positions and
// be compared without a dereference.
std::pair<int, int> At(const Square* s) {
    return s ? std::pair{s->col, s->row} : std::pair{-1, -1};
}

TEST_F(SquareTest, BlocksStackAsSubSquaresTopmostLast) {
    FieldBoard& field = MakeBoard(e, {". . ."});
    Square& s = *field.GetSquare(1, 0);
    EXPECT_EQ(s.GetSubSquare(), &s);
    EXPECT_TRUE(s.CanGoOut());
    // The jelly's two layers make one entry, so the stack holds two sub-squares, jelly and then
    // wire. The wire on top decides movement: the square still counts as free, but pieces can
    // neither leave nor enter.
    s.SetType(SquareTypes::JellyBlock, 2, SquareTypes::WireBlock, 1);
    ASSERT_EQ(s.subSquares.size(), 2u);
    EXPECT_EQ(s.GetSubSquare()->type, SquareTypes::WireBlock);
    EXPECT_TRUE(s.IsFree());
    EXPECT_FALSE(s.CanGoOut());
    EXPECT_FALSE(s.CanGoInto());
    s.DestroyBlock();
    EXPECT_EQ(s.GetSubSquare()->type, SquareTypes::WireBlock) << "one hit per square per frame";
    // The hit above changed nothing, so a frame has to pass before the next one counts. From here
    // three hits, each in a new frame, clear the stack: one for the wire and two for the jelly.
    e.RunFrames(1);
    s.DestroyBlock();
    EXPECT_EQ(s.GetSubSquare()->type, SquareTypes::JellyBlock);
    EXPECT_TRUE(s.CanGoOut());
    e.RunFrames(1);
    s.DestroyBlock();  // the jelly has two layers
    EXPECT_EQ(s.GetSubSquare()->type, SquareTypes::JellyBlock);
    e.RunFrames(1);
    s.DestroyBlock();
    // With no blocks left, the topmost sub-square is the square itself, as it was before SetType.
    EXPECT_EQ(s.GetSubSquare(), &s);
    EXPECT_EQ(s.type, SquareTypes::EmptySquare) << "the square's type follows its floor";
}

TEST_F(SquareTest, SolidAndUndestroyableBlocks) {
    FieldBoard& field = MakeBoard(e, {". . ."});
    Square& solid = *field.GetSquare(0, 0);
    solid.SetType(SquareTypes::EmptySquare, 1, SquareTypes::SolidBlock, 1);
    EXPECT_FALSE(solid.IsFree());
    Square& stone = *field.GetSquare(2, 0);
    stone.SetType(SquareTypes::EmptySquare, 1, SquareTypes::UndestrBlock, 1);
    EXPECT_FALSE(stone.CanGoOut());
    stone.DestroyBlock();
    EXPECT_EQ(stone.GetSubSquare()->type, SquareTypes::UndestrBlock);
}

TEST_F(SquareTest, NoneIsNotPartOfTheField) {
    FieldBoard& field = MakeBoard(e, {". _ ."});
    // A '_' cell still yields a Square object, so callers have to ask IsNone rather than test for
    // null.
    EXPECT_TRUE(field.GetSquare(1, 0)->IsNone());
    EXPECT_FALSE(field.GetSquare(1, 0)->IsFree());
    EXPECT_FALSE(field.GetSquare(0, 0)->IsNone());
}

TEST_F(SquareTest, FallingCrossesHolesAndStopsAtWallsAndEdges) {
    FieldBoard& field = MakeBoard(e, {". .> . .", "_ . . .", ". . .< ."});
    // Directions have y pointing up while rows count downwards, so {0, -1} is a wall on the lower
    // side.
    field.GetSquare(3, 0)->directionRestriction.push_back({0, -1});
    const struct {
        int col, row;
        std::pair<int, int> next;
    } cases[] = {
        {0, 0, {0, 2}},                      // across the hole below
        {1, 0, {2, 0}},                      // falls to the right
        {2, 2, {1, 2}},                      // falls to the left
        {3, 0, {-1, -1}},                    // wall under it
        {2, 1, {2, 2}},   {0, 2, {-1, -1}},  // bottom edge
    };
    // In the first case (0, 1) is a hole, so (0, 0) passes its piece on to (0, 2). The arrows in
    // the codes turn the fall sideways: ".>" at (1, 0) leads to (2, 0).
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        EXPECT_EQ(At(field.GetSquare(c.col, c.row)->GetNextSquare()), c.next);
    }
}

TEST_F(SquareTest, NeighboursAndWalls) {
    FieldBoard& field = MakeBoard(e, {". . .", ". . .", ". . ."});
    Square& mid = *field.GetSquare(1, 1);
    EXPECT_EQ(At(mid.GetNeighborLeft()), (std::pair{0, 1}));
    EXPECT_EQ(At(mid.GetNeighborRight()), (std::pair{2, 1}));
    EXPECT_EQ(At(mid.GetNeighborTop()), (std::pair{1, 0}));
    EXPECT_EQ(At(mid.GetNeighborBottom()), (std::pair{1, 2}));
    EXPECT_EQ(field.GetSquare(0, 0)->GetNeighborTop(), nullptr);
    // A wall on either side closes the way both ways.
    field.GetSquare(2, 1)->directionRestriction.push_back({-1, 0});
    // The wall is stored only on the left side of (2, 1), yet the way out of the middle square to
    // the right is closed as well.
    EXPECT_EQ(mid.GetOpenNeighbour({1, 0}), nullptr);
    EXPECT_EQ(field.GetSquare(2, 1)->GetOpenNeighbour({-1, 0}), nullptr);
    EXPECT_NE(mid.GetOpenNeighbour({-1, 0}), nullptr);
}

TEST_F(SquareTest, EntriesFeedTheirColumnsInSequence) {
    // Holes do not take a place in the sequence. Column 1 has squares in rows 0, 1 and 3, so row 3
    // has order 2, while the unbroken column 2 gives row 3 order 3. In column 0 the top cell is a
    // hole, which makes row 1 the entry.
    FieldBoard& field = MakeBoard(e, {"_ . .", ". . .", ". _ .", ". . ."});
    const struct {
        int col, row;
        std::pair<int, int> entry;
        int order;
    } cases[] = {
        {0, 1, {0, 1}, 0}, {0, 3, {0, 1}, 2}, {1, 0, {1, 0}, 0},
        {1, 3, {1, 0}, 2}, {2, 0, {2, 0}, 0}, {2, 3, {2, 0}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        const Square& s = *field.GetSquare(c.col, c.row);
        EXPECT_TRUE(s.linkedEnterSquare);
        EXPECT_EQ(At(s.enterSquare), c.entry);
        EXPECT_EQ(s.orderInSequence, c.order);
        EXPECT_EQ(s.isEnterPoint, c.order == 0);
    }
    // The group of column 1 holds its three real squares; the hole between them is left out and is
    // not linked to an entry.
    EXPECT_EQ(field.GetSquare(1, 3)->squaresGroup.size(), 3u);
    EXPECT_FALSE(field.GetSquare(1, 2)->linkedEnterSquare);
}

TEST_F(SquareTest, PieceAndSquareForgetEachOtherWhenDestroyed) {
    FieldBoard& field = MakeBoard(e, {".0 .1"});
    Square& s = *field.GetSquare(0, 0);
    ASSERT_NE(s.item, nullptr);
    s.item->gameObject().Destroy();
    // Destroy is followed by a frame before the link is checked.
    e.RunFrames(1);
    EXPECT_EQ(s.item, nullptr);
    // The piece is fetched first, because its square must not be used once it has been destroyed.
    Item* other = field.GetSquare(1, 0)->item;
    field.GetSquare(1, 0)->gameObject().Destroy();
    e.RunFrames(1);
    EXPECT_EQ(other->square, nullptr);
}

}  // namespace
