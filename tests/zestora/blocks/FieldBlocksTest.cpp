/*
 * Checks the block rules that act across a field: thriving blocks that grow at the end of a turn,
 * sources that change their pieces at level load, spirals and bottles hit by matches next to them,
 * and jelly that spreads under a match. The tests raise the LevelManager events or destroy pieces
 * by hand instead of playing turns. FieldBlocks must exist for the field before such an event is
 * raised, and frames in between separate one hit from the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../items/EffectsFixture.h"
#include "zestora/blocks/FieldBlocks.h"
#include "zestora/level/LevelData.h"

namespace {

using namespace effects_test;
using Zestora::Scripts::Blocks::FieldBlocks;
using Zestora::Scripts::Level::CollectingTypes;
using Zestora::Scripts::Level::TargetLevel;

const std::vector<std::string> kBoard = {
    ".0 .1 .2 .3",
    ".1 .2 .3 .4",
    ".2 .3 .4 .0",
};

// Counts by the top type, so a square whose cover hides another type is counted under the cover.
int CountTop(const FieldBoard& field, SquareTypes type) {
    int n = 0;
    for (const Square* s : field.squaresArray) n += s->TopType() == type ? 1 : 0;
    return n;
}

// Removes the piece before setting the type, since a block that fills its square may not share it
// with a piece.
void MakeFill(EffectWorld& w, int col, int row, SquareTypes type) {
    Square* s = w.field->GetSquare(col, row, false);
    s->item->gameObject().Destroy();
    s->item = nullptr;
    s->SetType(type, 1, SquareTypes::NONE, 1);
}

TEST(ThrivingBlock, GrowsOnlyAtTheEndOfATurnInWhichNoneBroke) {
    EffectWorld w(kBoard);
    // The result is not needed; the call makes sure that the field's FieldBlocks is there to hear
    // the turn end.
    FieldBlocks::Of(*w.field);
    MakeFill(w, 0, 0, SquareTypes::ThrivingBlock);
    MakeFill(w, 3, 2, SquareTypes::ThrivingBlock);
    w.e.RunFrames(1);

    // A turn in which one broke: the other does not grow, and the turn is marked.
    w.lm->thrivingBlockDestroyed = false;
    // Raising the turn end after this must leave one block: two were laid, one broke, and the mark
    // stops the other from growing.
    w.field->GetSquare(3, 2, false)->DestroyBlock();
    EXPECT_TRUE(w.lm->thrivingBlockDestroyed);
    LevelManager::OnTurnEnd.Raise();
    EXPECT_EQ(CountTop(*w.field, SquareTypes::ThrivingBlock), 1);

    // A quiet turn: it takes over one plain piece beside it.
    w.lm->thrivingBlockDestroyed = false;
    // The corner block has just two neighbours, so watching these two pieces covers every place it
    // could grow into.
    const auto right = w.Piece(1, 0);
    const auto below = w.Piece(0, 1);
    LevelManager::OnTurnEnd.Raise();
    w.e.RunFrames(1);
    EXPECT_EQ(CountTop(*w.field, SquareTypes::ThrivingBlock), 2);
    // Comparing the two flags for inequality fails both when neither piece was taken and when both
    // were.
    EXPECT_NE(Gone(right), Gone(below)) << "exactly one neighbour was taken over";
    EXPECT_EQ(LevelManager::GetScore(), 20) << "the swallowed piece scores nothing (20 is the broken block)";
}

TEST(ThrivingBlock, HasNothingToTakeWhenItsNeighboursAreNotPlainPieces) {
    EffectWorld w({".0 .1H", ".1 .2"});
    FieldBlocks::Of(*w.field);
    MakeFill(w, 0, 0, SquareTypes::ThrivingBlock);
    // Both neighbours of the corner are now ruled out: the one at its right is striped, and this
    // one lies under a cage.
    w.field->GetSquare(0, 1, false)->SetType(SquareTypes::EmptySquare, 1, SquareTypes::WireBlock, 1);
    EXPECT_FALSE(FieldBlocks::Of(*w.field).GrowThriving()) << "a striped piece and a caged piece are safe";
}

TEST(BlockSources, TurnTheirPlainPiecesIntoSpiralsAndBottlesWhenTheLevelLoads) {
    EffectWorld w(kBoard);
    FieldBlocks::Of(*w.field);
    // The piece is left in place here, unlike in MakeFill, because the source changes the piece
    // standing on it.
    w.field->GetSquare(1, 1, false)->SetType(SquareTypes::SpiralBlock, 1, SquareTypes::NONE, 1);
    w.field->GetSquare(2, 1, false)->SetType(SquareTypes::ShuiPingZi, 1, SquareTypes::NONE, 1);
    LevelManager::OnLevelLoaded.Raise();
    EXPECT_EQ(w.At(1, 1)->currentType, ItemsTypes::SPIRAL);
    EXPECT_EQ(w.At(2, 1)->currentType, ItemsTypes::ShuiPingZi);
    EXPECT_FALSE(w.At(1, 1)->Combinable) << "spirals and bottles never match";
    EXPECT_FALSE(w.At(2, 1)->Combinable);
}

TEST(HardPieces, ASpiralGoesAtAMatchBesideItAndABottleTakesTwo) {
    EffectWorld w(kBoard);
    w.At(1, 1)->SetType(ItemsTypes::SPIRAL);
    w.At(2, 1)->SetType(ItemsTypes::ShuiPingZi);
    const auto spiral = w.Piece(1, 1);
    const auto bottle = w.Piece(2, 1);
    w.At(1, 0)->DestroyItem();  // beside the spiral only
    EXPECT_TRUE(Hit(spiral));
    w.At(2, 0)->DestroyItem();  // beside the bottle: its glass cracks
    // This square touches the bottle from the right. Counting it separately would break the bottle
    // at once, but two hits in one frame count as one.
    w.At(3, 1)->DestroyItem();  // same frame: the same hit
    EXPECT_FALSE(Hit(bottle));
    w.e.RunFrames(1);
    w.At(2, 2)->DestroyItem();
    EXPECT_TRUE(Hit(bottle));
}

TEST(JellySpread, AMatchTouchingJellyCoversItsSquaresAndCountsForSpread) {
    EffectWorld w({"j0 .0 .0 .1", ".1 .2 .3 .4"});
    TargetLevel spread;
    spread.collectingAction = CollectingTypes::Spread;
    spread.squareType = SquareTypes::JellyBlock;
    spread.counts = {5};
    w.lm->levelData.targetObject.targets = {spread};
    // The counters are made from the targets, so this must follow the assignment above.
    w.lm->levelData.InitTargets();
    for (int c = 0; c < 3; ++c) w.At(c, 0)->DestroyItem();
    // The row starts with one jelly square, marked j, so a match of three covers two more and the
    // count goes from 5 to 3.
    w.e.RunFrames(2);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(w.field->GetSquare(c, 0, false)->type, SquareTypes::JellyBlock) << c;
    EXPECT_EQ(w.field->GetSquare(3, 0, false)->type, SquareTypes::EmptySquare);
    EXPECT_EQ(w.lm->levelData.TargetCounters[0].count, 3) << "two squares newly covered";
    // A match away from jelly spreads nothing.
    w.e.RunFrames(1);
    // Gives three pieces of the lower row one colour to form a match. Two of them lie right below
    // jelly, but none stands on it, so the count must stay at 3.
    for (int c = 1; c < 4; ++c) w.At(c, 1)->color = 4;
    for (int c = 1; c < 4; ++c) w.At(c, 1)->DestroyItem();
    w.e.RunFrames(2);
    EXPECT_EQ(w.lm->levelData.TargetCounters[0].count, 3);
}

}  // namespace
