/*
 * Sets off wrapped pieces and checks the 3 × 3 blast, its delay and what it passes on to a colour
 * bomb or to jelly. DestroyItem(true) or a swap through Check starts the fuse, and RunTo then
 * stops before or after the explosion. Pieces inside and outside the square are held by handle, so
 * both the reach and the limit of a blast are checked.
 */
#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "zestora/items/ItemDestroyAnimation.h"

namespace {

using namespace effects_test;

const std::vector<std::string> kFourByFour = {
    ".0P .1 .2 .3",
    ".1 .2 .3 .0",
    ".2 .3 .0 .1",
    ".3 .0 .1 .2",
};

TEST(ItemPackageEffect, WrappedPieceInACornerClearsTheTwoByTwoAroundIt) {
    EffectWorld w(kFourByFour);
    const auto package = w.Piece(0, 0);
    const auto around = std::vector{w.Piece(1, 0), w.Piece(0, 1), w.Piece(1, 1)};
    const auto outside =
        std::vector{w.Piece(2, 0), w.Piece(0, 2), w.Piece(2, 1), w.Piece(1, 2), w.Piece(2, 2)};
    // At the corner, row -1 is clamped to row 0, so (1, 0) comes up for both rows. Two sugar
    // layers reveal a double hit: one must be left.
    Square* twice = w.field->GetSquare(1, 0);  // listed twice by the clamped 3 × 3 lookup
    twice->SetType(SquareTypes::EmptySquare, 1, SquareTypes::SugarSquare, 2);

    w.At(0, 0)->DestroyItem(true);
    w.RunTo(Zestora::Scripts::Items::ItemDestroyAnimation::kFuseSeconds - 0.05);
    EXPECT_EQ(w.field->GetSquare(0, 0)->item, package.get()) << "the piece waits on its square";
    for (const auto& h : around) EXPECT_FALSE(Hit(h));

    w.RunTo(Zestora::Scripts::Items::ItemDestroyAnimation::kFuseSeconds + 0.05);
    for (const auto& h : around) EXPECT_TRUE(Hit(h));
    for (const auto& h : outside) EXPECT_FALSE(Hit(h));
    EXPECT_TRUE(Gone(package));
    EXPECT_EQ(twice->GetSubSquare()->layer, 1) << "one explosion, one hit per square";
}

TEST(ItemPackageEffect, TwoWrappedPiecesBothExplode) {
    EffectWorld w({
        ".0 .1 .2 .3 .4 .0",
        ".1 .2P .3P .4 .0 .1",
        ".2 .3 .4 .0 .1 .2",
        ".3 .4 .0 .1 .2 .3",
    });
    // Each of these lies in just one blast: (0, 0) is next to the piece at (1, 1) only, and (3, 2)
    // next to the one at (2, 1) only. Both being hit therefore takes two explosions.
    const auto left = w.Piece(0, 0);
    const auto right = w.Piece(3, 2);
    const auto far = w.Piece(5, 3);
    w.At(1, 1)->Check(w.At(1, 1), w.At(2, 1));
    w.RunTo(0.45);
    EXPECT_TRUE(Hit(left));
    EXPECT_TRUE(Hit(right));
    EXPECT_FALSE(Hit(far));
}

}  // namespace

namespace {

using namespace effects_test;

TEST(ItemPackageEffect, ColourBombCaughtInTheBlastClearsTheWrappedPiecesColour) {
    EffectWorld w({
        ".2P .M .1 .3",
        ".1 .3 .0 .2",
        ".3 .0 .2 .1",
    });
    const auto bomb = w.Piece(1, 0);
    // All four far pieces lie outside columns 0 to 1 and rows 0 to 1, so the blast can't reach
    // them itself. Those of colour 2, the wrapped piece's colour, must be hit by the bomb.
    const auto farTwos = std::vector{w.Piece(3, 1), w.Piece(2, 2)};
    const auto farOthers = std::vector{w.Piece(3, 0), w.Piece(3, 2)};
    w.At(0, 0)->DestroyItem(true);
    // Leaves time for the fuse and then for the bomb's own run.
    w.RunTo(1.2);
    for (const auto& h : farTwos) EXPECT_TRUE(Hit(h));
    for (const auto& h : farOthers) EXPECT_FALSE(Hit(h));
    EXPECT_TRUE(Gone(bomb));
}

}  // namespace

namespace {

using namespace effects_test;

// Both cases have the Spread target; only the jelly under the centre differs. The corners (0, 0)
// to (2, 2) show that the whole 3 × 3 takes it on, not just the direct neighbours.
TEST(ItemPackageEffect, WrappedPieceOnJellySpreadsItAroundOnASpreadingLevel) {
    struct Case {
        const char* centre;
        SquareTypes expectedAround;
    };
    for (const Case& c : {Case{"j1P", SquareTypes::JellyBlock}, Case{".1P", SquareTypes::EmptySquare}}) {
        EffectWorld w(
            {".0 .2 .3 .4", std::string(".2 ") + c.centre + " .0 .2", ".3 .0 .2 .3", ".4 .3 .0 .2"});
        Zestora::Scripts::Level::TargetLevel jelly;
        jelly.collectingAction = Zestora::Scripts::Level::CollectingTypes::Spread;
        w.lm->levelData.targetObject.targets.push_back(jelly);
        w.At(1, 1)->DestroyItem(true);
        w.RunTo(0.5);
        for (auto [col, row] : std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {0, 2}, {2, 2}})
            EXPECT_EQ(w.field->GetSquare(col, row)->type, c.expectedAround)
                << c.centre << " " << col << "," << row;
        EXPECT_EQ(w.field->GetSquare(3, 3)->type, SquareTypes::EmptySquare) << "outside the blast";
    }
}

}  // namespace
