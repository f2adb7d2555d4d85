/*
 * Follows a flying piece from choosing its target to landing. ChooseTarget is asked directly where
 * the choice matters, and DestroyItem or Check starts the real flight, after which the tests run
 * past kFlightSeconds and look at the landing square or column. Targets have to be initialised
 * before a block can be asked for.
 */
#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "zestora/items/ItemMarmalade.h"
#include "zestora/level/LevelData.h"

namespace {

using namespace effects_test;
using Zestora::Scripts::Items::ItemMarmalade;
using Zestora::Scripts::Level::CollectingTypes;
using Zestora::Scripts::Level::TargetLevel;

const std::vector<std::string> kBoard = {".0R .1 .2 .3", ".1 .2 .3 .4", ".2 .3 .4 .0"};

TargetLevel BlockTarget(SquareTypes type) {
    TargetLevel t;
    t.collectingAction = CollectingTypes::Clear;
    t.squareType = type;
    t.counts = {1};
    return t;
}

TEST(ItemMarmaladeFlight, FliesToTheBlockAnOpenTargetAsksForAndBreaksIt) {
    EffectWorld w(kBoard);
    Square* box = w.field->GetSquare(3, 2, false);
    box->item->gameObject().Destroy();
    // The square must give up its piece before it becomes a box, or it would still point at the
    // destroyed one.
    box->item = nullptr;
    box->SetType(SquareTypes::Box, 1, SquareTypes::NONE, 1);
    w.lm->levelData.targetObject.targets = {BlockTarget(SquareTypes::Box)};
    w.lm->levelData.InitTargets();
    const auto flying = w.Piece(0, 0);
    ASSERT_EQ(w.At(0, 0)->gameObject().GetComponent<ItemMarmalade>()->ChooseTarget(), box);
    w.At(0, 0)->DestroyItem();
    w.RunTo(ItemMarmalade::kFlightSeconds + 0.2);
    EXPECT_EQ(box->TopType(), SquareTypes::EmptySquare);
    EXPECT_EQ(w.lm->levelData.TargetCounters[0].count, 0);
    EXPECT_TRUE(Gone(flying));
}

// With no targets set, a plain piece is chosen; turning (2, 2) into a time bomb changes the answer
// on the same board.
TEST(ItemMarmaladeFlight, ATimeBombComesFirstThenAPlainPieceWhenNothingElseMatters) {
    EffectWorld w(kBoard);
    auto* marmalade = w.At(0, 0)->gameObject().GetComponent<ItemMarmalade>();
    Square* chosen = marmalade->ChooseTarget();
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(chosen->item && chosen->item->IsSimple());
    w.At(2, 2)->SetType(ItemsTypes::TimeBomb);
    EXPECT_EQ(marmalade->ChooseTarget(), w.field->GetSquare(2, 2, false));
}

TEST(ItemMarmaladeFlight, CarriesAStripedPartnerAndSetsItOffWhereItLands) {
    EffectWorld w({".0R .1V .2 .3", ".1 .2 .3 .4", ".2 .3 .4 .0"});
    w.At(2, 2)->SetType(ItemsTypes::TimeBomb);  // the landing square
    // Column 2 tells the landing apart from the start: the partner's vertical stripe stood in
    // column 1 and would have cleared that one had it gone off in place.
    const auto column = std::vector{w.Piece(2, 0), w.Piece(2, 1)};
    w.At(0, 0)->Check(w.At(0, 0), w.At(1, 0));
    w.RunTo(ItemMarmalade::kFlightSeconds + 0.5);
    for (const auto& h : column) EXPECT_TRUE(Hit(h)) << "the carried stripe clears the landing column";
}

}  // namespace
