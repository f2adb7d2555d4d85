/*
 * Swaps a flying piece with a colour bomb and with a plain piece by calling Check directly, then
 * looks at which pieces change, go or stay. With the bomb, pieces of the flying piece's colour
 * become flying pieces; with a plain piece nothing is hit and only the resolution loop runs.
 */
#include <gtest/gtest.h>

#include "EffectsFixture.h"

namespace {

using namespace effects_test;

TEST(ItemMarmaladeEffect, FlyingPieceHandsTheBombSwapToTheBomb) {
    EffectWorld w({
        ".1R .M .0 .1",
        ".0 .1 .2 .0",
        ".2 .0 .1 .2",
    });
    const auto flying = w.Piece(0, 0);
    const auto bomb = w.Piece(1, 0);
    // The other pieces of colour 1, the flying piece's colour; the piece at (2, 0) has colour 0
    // and must stay plain.
    const auto sameColour = std::vector{w.Piece(3, 0), w.Piece(1, 1), w.Piece(2, 2)};
    const auto otherColour = w.Piece(2, 0);
    w.At(0, 0)->Check(w.At(0, 0), w.At(1, 0));
    EXPECT_TRUE(Hit(flying));
    w.RunTo(0.5);
    for (const auto& h : sameColour) {
        ASSERT_TRUE(h.get());
        EXPECT_EQ(h->currentType, ItemsTypes::MARMALADE);
        EXPECT_FALSE(h->destroying) << "new flying pieces are made, not set off";
    }
    EXPECT_EQ(otherColour->currentType, ItemsTypes::NONE);
    EXPECT_TRUE(Gone(bomb));
    EXPECT_TRUE(w.lm->findMatchesStarted);
}

TEST(ItemMarmaladeEffect, FlyingPieceWithASimplePieceOnlyAsksForAResolution) {
    EffectWorld w({".1R .0 .2"});
    const auto flying = w.Piece(0, 0);
    const auto simple = w.Piece(1, 0);
    w.At(0, 0)->Check(w.At(0, 0), w.At(1, 0));
    EXPECT_FALSE(Hit(flying));
    EXPECT_FALSE(Hit(simple));
    EXPECT_EQ(w.lm->destLoopIterations, 1) << "a still board takes one pass";
}

}  // namespace
