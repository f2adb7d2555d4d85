/*
 * Checks when an ingredient leaves the board: at the bottom of its column, during play, and not
 * through the blasts of other pieces. The tests set up a small field, change pieces or the game
 * state, run frames and look at the ingredient through a handle, which can still be asked once the
 * piece is gone. The first also follows the target counter and the flight to the display.
 */
#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "zestora/items/ItemIngredient.h"
#include "zestora/level/AnimateItems.h"
#include "zestora/level/FieldGravity.h"
#include "zestora/level/LevelData.h"

namespace {

using namespace effects_test;
using Zestora::Scripts::Core::GameState;
using Zestora::Scripts::Level::CollectingTypes;
using Zestora::Scripts::Level::FieldGravity;
using Zestora::Scripts::Level::TargetLevel;

TEST(ItemIngredient, IsCollectedAtTheBottomOfItsColumnAndCounted) {
    EffectWorld w({".*0 .*1I .*2", ".1 .2 .3", ".2 .3 .4", "_ .4 .0"});
    TargetLevel bottom;
    bottom.collectingAction = CollectingTypes::ReachBottom;
    bottom.itemType = ItemsTypes::INGREDIENT;
    bottom.counts = {1};
    w.lm->levelData.targetObject.targets = {bottom};
    // Run after the targets are set, so that TargetCounters[0] exists with a count of 1.
    w.lm->levelData.InitTargets();
    w.lm->GameStatus = GameState::Playing;
    // EffectWorld sets up no gravity itself; the ingredient needs it to fall from row 0 to row 3.
    FieldGravity::Of(*w.field);
    const auto ingredient = w.Piece(1, 0);
    EXPECT_FALSE(ingredient->Combinable);
    // Clear the column under it: it falls to the last row and leaves the board there.
    for (int r = 1; r < 4; ++r) w.At(1, r)->DestroyItem();
    ASSERT_TRUE(w.e.RunUntil([&] { return Gone(ingredient); }, 600));
    EXPECT_EQ(w.lm->levelData.TargetCounters[0].count, 0);
    EXPECT_EQ(w.lm->animateItems.size(), 1u) << "it flies to the target display";
    EXPECT_TRUE(w.lm->animateItems[0]->target);
    w.e.RunSeconds(1.0);
    EXPECT_TRUE(w.lm->animateItems.empty());
}

// The left ingredient has a hole below it, the right one an ordinary square. The same board is run
// before and during play, so the state alone explains why the left one goes.
TEST(ItemIngredient, IsNotCollectedAboveAHoleOrOutsidePlay) {
    EffectWorld w({".0I .1 .2I", "_ .2 .3"});
    const auto overHole = w.Piece(0, 0);
    const auto midColumn = w.Piece(2, 0);
    w.e.RunFrames(2);
    EXPECT_FALSE(Gone(midColumn)) << "a row below: not the bottom";
    EXPECT_FALSE(Gone(overHole)) << "at the bottom, but the level is not being played";
    w.lm->GameStatus = GameState::Playing;
    w.e.RunFrames(2);
    EXPECT_TRUE(Gone(overHole)) << "nothing of the field lies below a hole at the edge";
    EXPECT_FALSE(Gone(midColumn));
}

TEST(ItemIngredient, NoBlastOrBeamDestroysIt) {
    EffectWorld w({".1 .0I .1H", ".2 .1P .3", ".0 .4 .2"});
    const auto ingredient = w.Piece(1, 0);
    // The horizontal stripe shares row 0 with the ingredient and the wrapped piece sits right
    // below it, so both effects reach its square.
    w.At(2, 0)->DestroyItem(false, true, nullptr, false, true);
    w.At(1, 1)->DestroyItem(false, true, nullptr, false, true);
    w.RunTo(1.0);
    EXPECT_FALSE(Hit(ingredient));
}

}  // namespace
