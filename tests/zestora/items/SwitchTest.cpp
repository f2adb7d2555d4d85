/*
 * Plays swaps on scripted boards and checks whether each one stands or glides back, and what it
 * costs. A swap enters through pointer input or through SwapGesture; the tests then run the engine
 * for a fixed time to look at the glide, or call Settle to wait until the resolution loop is over
 * and the input is free. Piece positions, MoveID and the level limit tell the outcome: a reversed
 * swap leaves all three as they were. Each case gets a new SwapWorld, so nothing carries over.
 */
#include <gtest/gtest.h>

#include "SwapWorld.h"

namespace {

using namespace swap_test;

// Swapping (2,1) up lines three reds in row 0; swapping (0,2) right matches nothing.
const std::vector<std::string> kThreeBoard = {
    ".0 .0 .1 .2",
    ".1 .2 .0 .3",
    ".2 .3 .1 .4",
    ".3 .4 .2 .0",
};
// Swapping (2,1) up lines four reds in row 0.
const std::vector<std::string> kFourBoard = {
    ".0 .0 .1 .0 .2",
    ".1 .2 .0 .3 .4",
    ".2 .3 .4 .1 .0",
    ".3 .4 .2 .0 .1",
};

TEST(Switch, DragPastTheThresholdSwapsWithTheNeighbourItPointsAt) {
    struct Case {
        engine::Vector2 by;
        int col, row;  // where the dragged piece ends
    };
    // Pointer moves in world units: +x is the next column, +y the row above.
    for (const Case& c : {Case{{0.6f, 0.f}, 1, 2}, Case{{0.f, -0.6f}, 0, 3}, Case{{0.f, 0.6f}, 0, 1}}) {
        SwapWorld w(kThreeBoard);
        Item* dragged = w.At(0, 2);
        w.Drag(w.Centre(0, 2), c.by);
        // Short enough to look in mid-glide; the next half second covers the way back.
        w.e.RunSeconds(0.1);
        EXPECT_EQ(w.At(c.col, c.row), dragged) << "during the glide the pieces already own their new squares";
        w.e.RunSeconds(0.5);
        EXPECT_EQ(w.At(0, 2), dragged) << "no match: the swap is reversed";
    }
}

TEST(Switch, ShortDragOrLockedNeighbourLeavesTheBoardAlone) {
    {
        SwapWorld w(kThreeBoard);
        Item* piece = w.At(2, 1);
        w.e.input().PointerDown(w.Centre(2, 1));
        w.e.RunFrames(1);
        // 0.09 units is under the drag threshold. Holding it for several frames shows that time
        // alone does not start a swap.
        w.e.input().PointerMove(w.Centre(2, 1) + engine::Vector2{0.f, 0.09f});
        w.e.RunFrames(5);
        EXPECT_TRUE(piece->dragThis) << "the drag goes on until it is long enough";
        EXPECT_EQ(piece->switchDirection, engine::Vector3{});
        EXPECT_FALSE(w.lm->DragBlocked());
        w.e.input().PointerUp(w.Centre(2, 1));
        w.e.RunFrames(1);
        EXPECT_FALSE(piece->dragThis);
    }
    {
        SwapWorld w(kThreeBoard);
        // Moving (2,1) up would line three reds in row 0, so the wire on (2,0) is the only thing
        // that can stop this swap.
        w.field->GetSquare(2, 0, false)->SetType(SquareTypes::EmptySquare, 1, SquareTypes::WireBlock, 1);
        Item* piece = w.At(2, 1);
        w.e.input().PointerDown(w.Centre(2, 1));
        w.e.RunFrames(1);
        w.e.input().PointerMove(w.Centre(2, 1) + engine::Vector2{0.f, 0.6f});
        w.e.RunFrames(2);
        EXPECT_FALSE(piece->dragThis) << "a wired neighbour resets the drag";
        EXPECT_EQ(piece->neighborSquare, nullptr);
        EXPECT_FALSE(w.lm->DragBlocked());
        w.e.RunSeconds(0.5);
        EXPECT_EQ(w.At(2, 1), piece);
        EXPECT_EQ(w.lm->levelData.Limit(), 10);
    }
}

TEST(Switch, SwapWithoutMatchGlidesBackAndCostsNothing) {
    SwapWorld w(kThreeBoard);
    Item* dragged = w.At(0, 2);
    Item* other = w.At(1, 2);
    const engine::Vector3 home = dragged->transform().position();
    w.Swap(0, 2, 'R');
    w.e.RunSeconds(0.15);
    // Checked halfway, because a swap that never started would also pass the checks on the final
    // position.
    EXPECT_GT(dragged->transform().position().x, home.x + 0.1f) << "the dragged piece glides out first";
    w.e.RunSeconds(0.5);
    EXPECT_EQ(w.At(0, 2), dragged);
    EXPECT_EQ(w.At(1, 2), other);
    EXPECT_EQ(dragged->square, w.field->GetSquare(0, 2, false));
    EXPECT_NEAR(dragged->transform().position().x, home.x, 1e-4f);
    EXPECT_EQ(w.lm->levelData.Limit(), 10);
    EXPECT_EQ(w.lm->MoveID(), 0);
    EXPECT_FALSE(w.lm->DragBlocked());
    EXPECT_FALSE(dragged->dragThis);
    EXPECT_FALSE(w.lm->lastDraggedItem.get());
}

TEST(Switch, StandingSwapCostsAMoveOnMovesLevelsAndOnlyRaisesMoveIdOnTimedOnes) {
    for (const LIMIT kind : {LIMIT::MOVES, LIMIT::TIME}) {
        SwapWorld w(kThreeBoard, kind, 30);
        Item* dragged = w.At(2, 1);
        Item* other = w.At(2, 0);
        // Read before the swap, so that the seconds a timed level loses meanwhile can be told
        // apart from a spent move.
        const int ticks = w.lm->countdownTicks;
        w.Swap(2, 1, 'U');
        w.e.RunSeconds(0.3);
        EXPECT_EQ(w.lm->MoveID(), 1);
        EXPECT_EQ(w.lm->lastDraggedItem.get(), dragged);
        EXPECT_EQ(w.lm->lastSwitchedItem.get(), other);
        EXPECT_TRUE(w.lm->DragBlocked()) << "the lock stays until the resolution loop ends";
        const int spent = kind == LIMIT::MOVES ? 1 : 0;
        // On a moves level the limit goes from 30 to 29. On a timed level no move is taken off,
        // and the limit falls only by the ticks counted since the swap.
        EXPECT_EQ(w.lm->levelData.Limit(), 30 - spent - (w.lm->countdownTicks - ticks));
        ASSERT_TRUE(w.Settle());
        // Row 0 is the top row, so clearing its three reds drops nothing onto (2,1), and the
        // partner stays where the swap put it.
        EXPECT_EQ(w.At(2, 1), other) << "the swap stood";
        for (int col = 0; col < 3; ++col) EXPECT_NE(w.At(col, 0), nullptr) << "the row was refilled";
    }
}

TEST(Switch, FourInLineTurnsTheDraggedPieceStriped) {
    SwapWorld w(kFourBoard);
    // A handle can be tested after the match, when a raw pointer to a cleared piece could no
    // longer be used.
    const engine::Handle<Item> dragged = w.At(2, 1)->handle<Item>();
    w.Swap(2, 1, 'U');
    ASSERT_TRUE(w.Settle());
    ASSERT_TRUE(dragged.get()) << "the dragged piece survives its own combination";
    // Either stripe direction is accepted; what matters is that the piece became striped and
    // stayed on its target square.
    EXPECT_TRUE(dragged->currentType == ItemsTypes::HORIZONTAL_STRIPED ||
                dragged->currentType == ItemsTypes::VERTICAL_STRIPED)
        << "kind " << static_cast<int>(dragged->currentType);
    EXPECT_EQ(dragged->square, w.field->GetSquare(2, 0, false));
}

TEST(Switch, FreeMoveLetsASwapWithoutMatchStandForFree) {
    SwapWorld w(kThreeBoard);
    BoostIcon& free = w.Button(BoostType::FreeMove, 1);
    // Activated before the swap, which is the same one that glides back without a boost in the
    // tests above.
    free.ActivateBoost();
    ASSERT_TRUE(w.lm->IsActivatedBoost(&free));
    Item* dragged = w.At(0, 2);
    w.Swap(0, 2, 'R');
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(w.At(1, 2), dragged) << "the swap stood without a match";
    EXPECT_EQ(w.lm->levelData.Limit(), 10);
    EXPECT_EQ(w.lm->MoveID(), 0);
    EXPECT_FALSE(w.lm->HasActivatedBoost());
    EXPECT_EQ(w.wallet->BoostCount(BoostType::FreeMove), 0) << "the boost was spent";
}

TEST(Switch, ColourBombStandsWithSimplePiecesButNotWithPiecesThatCannotBeCleared) {
    struct Case {
        const char* partner;
        bool stands;
    };
    // All four partners have colour 2 and differ only in kind. When the swap stands, the limit
    // goes from 10 to 9; the lock is checked only for reversed swaps, since a standing one may
    // still be resolving after half a second.
    for (const Case& c : {Case{".2", true}, Case{".2I", false}, Case{".2S", false}, Case{".2B", false}}) {
        SwapWorld w({".0 .1 .3 .4", ".1 .M " + std::string(c.partner) + " .0", ".2 .3 .0 .1"});
        Item* bomb = w.At(1, 1);
        w.Swap(1, 1, 'R');
        w.e.RunSeconds(0.5);
        if (c.stands) {
            EXPECT_EQ(w.lm->levelData.Limit(), 9) << c.partner;
            EXPECT_EQ(w.lm->MoveID(), 1) << c.partner;
        } else {
            EXPECT_EQ(w.At(1, 1), bomb) << c.partner << ": reversed";
            EXPECT_EQ(w.lm->levelData.Limit(), 10) << c.partner;
            EXPECT_FALSE(w.lm->DragBlocked()) << c.partner;
        }
    }
}

TEST(Switch, SpecialPairsStandWithoutAMatchUnlessOneCannotPair) {
    struct Case {
        const char* left;
        const char* right;
        bool rightPairs;
        bool stands;
    };
    // Colours 2 and 4 form no line on this board, so the kinds alone decide. The striped and
    // wrapped pair appears twice, and only the flag on the right piece turns it from standing to
    // reversed.
    for (const Case& c :
         {Case{".2H", ".4V", true, true}, Case{".2H", ".4P", true, true}, Case{".2H", ".4P", false, false},
          Case{".2T", ".4T", true, false}, Case{".2H", ".4", true, false}}) {
        SwapWorld w({".0 .1 .3 .4", ".1 " + std::string(c.left) + " " + c.right + " .0", ".2 .3 .0 .1"});
        // Overrides the flag the piece got when the board was built, so it has to be set before
        // the swap.
        w.At(2, 1)->CombinableWithBonus = c.rightPairs;
        Item* left = w.At(1, 1);
        w.Swap(1, 1, 'R');
        w.e.RunSeconds(0.5);
        const std::string what =
            std::string(c.left) + " with " + c.right + (c.rightPairs ? "" : " (cannot pair)");
        EXPECT_EQ(w.lm->MoveID(), c.stands ? 1 : 0) << what;
        if (!c.stands) {
            EXPECT_EQ(w.At(1, 1), left) << what;
        }
    }
}

// The move finder offers a 2 × 2 block only where it is a match: on levels with flying pieces.
TEST(Switch, SwapCompletingABlockStandsOnlyWhereTheLevelMakesFlyingPieces) {
    for (const bool flyingPieces : {false, true}) {
        // Moving the 0 at (2,1) left fills (1,1) and completes the block at the top left, while no
        // row or column gets more than two in line.
        SwapWorld w({".0 .0 .1 .2", ".0 .3 .0 .4", ".2 .4 .1 .3", ".1 .2 .3 .4"});
        w.lm->levelData.enableMarmalade = flyingPieces;
        w.Swap(2, 1, 'L');
        ASSERT_TRUE(w.Settle());
        EXPECT_EQ(w.lm->MoveID(), flyingPieces ? 1 : 0)
            << (flyingPieces ? "with" : "without") << " flying pieces";
    }
}

// A time bomb has no pair effect; swapped with a striped or wrapped piece the swap stands all the
// same, so that piece goes off by itself and the turn ends with the input free again.
TEST(Switch, TimeBombWithAStripedOrWrappedPieceSetsThatPieceOffAndEndsTheTurn) {
    struct Case {
        const char* dragged;
        const char* other;
    };
    for (const Case& c : {Case{".2T", ".4H"}, Case{".4H", ".2T"}, Case{".2T", ".4P"}, Case{".4P", ".2T"}}) {
        SwapWorld w({".0 .1 .3 .0", ".1 " + std::string(c.dragged) + " " + c.other + " .0", ".2 .3 .0 .1",
                     ".3 .0 .1 .2"});
        const std::string what = std::string(c.dragged) + " dragged onto " + c.other;
        // Picked before the swap, because afterwards the two pieces have changed squares.
        Item* special = w.At(1, 1)->currentType == ItemsTypes::TimeBomb ? w.At(2, 1) : w.At(1, 1);
        const engine::Handle<Item> fired = special->handle<Item>();
        w.Swap(1, 1, 'R');
        ASSERT_TRUE(w.Settle()) << what << ": the input stays locked";
        EXPECT_EQ(w.lm->MoveID(), 1) << what;
        EXPECT_EQ(w.lm->levelData.Limit(), 9) << what;
        // The piece may already be removed or still be on its way out; both count as having gone
        // off.
        EXPECT_TRUE(!fired.get() || fired->destroying) << what << ": the special piece went off";
        EXPECT_GT(LevelManager::GetScore(), 0) << what;
    }
}

TEST(Switch, PairTests) {
    SwapWorld w({".0M .1I .2"});
    Item* bomb = w.At(0, 0);
    // The partner is set by hand and nothing is swapped, so the pair predicates are tested on
    // their own.
    bomb->switchItem = w.At(1, 0);
    EXPECT_TRUE(bomb->ContainsBoth(ItemsTypes::MULTICOLOR, ItemsTypes::INGREDIENT));
    EXPECT_TRUE(bomb->ContainsBoth(ItemsTypes::INGREDIENT, ItemsTypes::MULTICOLOR));
    // One colour bomb does not satisfy a request for two; each type needs a piece of its own.
    EXPECT_FALSE(bomb->ContainsBoth(ItemsTypes::MULTICOLOR, ItemsTypes::MULTICOLOR));
    // One of the two types being present is enough to make this false: the bomb is in the pair
    // although NONE is not.
    EXPECT_FALSE(bomb->NotContainsBoth(ItemsTypes::MULTICOLOR, ItemsTypes::NONE));
    EXPECT_TRUE(bomb->NotContainsBoth(ItemsTypes::NONE, ItemsTypes::NONE));
    // The partner is an ingredient, a pair that the colour bomb test above sees reversed, so a
    // true result here does not by itself mean that the swap stands.
    EXPECT_TRUE(bomb->IsSwitchBonus()) << "a colour bomb with a combinable piece";
    w.At(1, 0)->Combinable = false;
    bomb->Combinable = false;
    EXPECT_FALSE(bomb->IsSwitchBonus());
    Item* simple = w.At(2, 0);
    simple->switchItem = w.At(1, 0);
    EXPECT_FALSE(simple->IsSwitchBonus()) << "a simple piece never needs no match";
}

TEST(Switch, GestureRefusesMovesOffTheBoardOrFromNothing) {
    SwapWorld w({".0 .1", ".1 _"});
    // Check returns a text that is empty for a possible move, so an empty result means yes.
    EXPECT_FALSE(SwapGesture::Check(*w.field, {0, 0, 'L'}).empty());
    EXPECT_FALSE(SwapGesture::Check(*w.field, {1, 0, 'D'}).empty()) << "towards a hole";
    EXPECT_FALSE(SwapGesture::Check(*w.field, {1, 1, 'U'}).empty()) << "from a hole";
    EXPECT_TRUE(SwapGesture::Check(*w.field, {0, 0, 'R'}).empty());
    EXPECT_FALSE(SwapGesture::Perform(w.e, *w.field, {0, 0, 'U'}));
    // Parsing needs no board: row 12 is accepted as written, and down leads to row 13. Whether the
    // squares exist is left to Check.
    const auto move = SwapGesture::Parse("3,12,D");
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->TargetRow(), 13);
    EXPECT_EQ(move->Text(), "3,12,D");
    // In turn: no direction, a column that is not a number, an unknown direction, one letter too
    // many, and no text at all.
    for (const char* bad : {"3,1", "a,1,L", "1,1,X", "1,1,LR", ""})
        EXPECT_FALSE(SwapGesture::Parse(bad)) << bad;
}

}  // namespace
