/*
 * Follows pieces from DestroyItem() to the moment their square is free, and checks the score,
 * special effects and targets on the way. The two wait types are run as tasks: AwaitThenMark()
 * suspends on the wait and writes the game time once it ends, so a test can compare that time with
 * the expected delay. ProbeKind stands in for a special piece's effect and keeps what it was
 * called with. Refill is switched off where a new piece would hide the emptied square or change
 * the piece count.
 */
#include <gtest/gtest.h>

#include "BoardDynFixture.h"
#include "engine/log/Log.h"
#include "engine/task/Waits.h"
#include "zestora/items/ItemKind.h"
#include "zestora/level/TargetCounter.h"
#include "zestora/level/WaitWhileDestroyPipeline.h"
#include "zestora/level/WaitWhileDestroying.h"

namespace {

using namespace board_dyn_test;
using Zestora::Scripts::Items::ItemKind;
using Zestora::Scripts::Level::TargetCounter;
using Zestora::Scripts::Level::TargetLevel;
using Zestora::Scripts::Level::WaitWhileDestroying;
using Zestora::Scripts::Level::WaitWhileDestroyPipeline;

// A special kind that records when it goes off.
class ProbeKind : public ItemKind {
public:
    // The effect belongs to this one type, so a test must also set the piece to SPIRAL for the
    // probe to be called.
    [[nodiscard]] bool Handles(ItemsTypes type) const override { return type == ItemsTypes::SPIRAL; }
    void OnItemDestroyed(Item& item, Item* explodedItem) override {
        ++fired;
        wasDestroying = item.destroying;
        by = explodedItem;
    }
    int fired = 0;
    bool wasDestroying = false;
    Item* by = nullptr;
};

// Runs a wait on a component of its own and records the game time when it is over.
struct Waiter : engine::Component {};

// The wait is taken by value and lives in the coroutine frame, so a temporary may be passed in.
// The two pointers are not owned and must stay valid until the task is over.
template <class Wait>
engine::Task AwaitThenMark(Wait wait, double* doneAt, engine::Engine* e) {
    co_await wait;
    *doneAt = e->clock().time();
}

TEST(ItemDestroy, ScoreAndEmptySquareOnlyWhenTheDestructionEnds) {
    DynWorld w;
    FieldBoard& field = w.Build({".0 .1 .2"});
    FieldGravity::Of(field).refill = false;
    Item* piece = field.GetSquare(1, 0)->item;
    // Differs from the 10 that a piece scores in the other tests, so the final 30 can only come
    // from this field.
    piece->scoreForItem = 30;
    piece->DestroyItem(true);
    EXPECT_TRUE(piece->destroying);
    EXPECT_EQ(LevelManager::GetScore(), 0);
    EXPECT_TRUE(field.DestroyingItemsExist());
    w.e.RunSeconds(Item::kDestroySeconds * 0.5);
    EXPECT_EQ(field.GetSquare(1, 0)->item, piece) << "the square stays taken while the piece fades";
    // Together with the first half this makes 1.5 times the destruction time, which leaves room
    // for whole frames.
    w.e.RunSeconds(Item::kDestroySeconds);
    EXPECT_EQ(LevelManager::GetScore(), 30);
    EXPECT_EQ(field.GetSquare(1, 0)->item, nullptr);
    EXPECT_FALSE(field.DestroyingItemsExist());
    EXPECT_EQ(field.GetItems().size(), 2u);
}

TEST(ItemDestroy, SpecialPieceFiresItsEffectWhenDestroyed) {
    DynWorld w;
    FieldBoard& field = w.Build({".0 .1 .2"});
    Item* piece = field.GetSquare(0, 0)->item;
    auto& probe = piece->gameObject().AddComponent<ProbeKind>();
    piece->SetType(ItemsTypes::SPIRAL);
    Item* cause = field.GetSquare(2, 0)->item;
    piece->DestroyItem(false, true, cause);
    piece->DestroyItem(false, true, cause);
    EXPECT_EQ(probe.fired, 1) << "a second call while destroying does nothing";
    EXPECT_TRUE(probe.wasDestroying);
    EXPECT_EQ(probe.by, cause);
}

TEST(ItemDestroy, PieceChosenForASpecialKindTurnsInsteadOfGoing) {
    DynWorld w;
    FieldBoard& field = w.Build({".0 .1 .2"});
    Item* piece = field.GetSquare(0, 0)->item;
    piece->NextType(ItemsTypes::PACKAGE);
    // NextType() names the new kind and this flag makes DestroyItem() change the piece instead of
    // removing it. The score is still paid, and the flag is cleared once the change is done.
    piece->destroyNext = true;
    piece->DestroyItem();
    w.e.RunSeconds(1);
    EXPECT_EQ(field.GetSquare(0, 0)->item, piece);
    EXPECT_EQ(piece->currentType, ItemsTypes::PACKAGE);
    EXPECT_FALSE(piece->destroying);
    EXPECT_FALSE(piece->destroyNext);
    EXPECT_EQ(LevelManager::GetScore(), piece->scoreForItem);
}

TEST(ItemDestroy, TargetsCountDestroyedPiecesOfTheirColour) {
    DynWorld w;
    TargetLevel red;
    red.color = 1;
    // Two are wanted and three pieces of colour 1 go, so plain subtraction would end at -1.
    red.counts = {2};
    w.level.TargetCounters.emplace_back(red);
    FieldBoard& field = w.Build({".1 .0 .1 .1"});
    for (int c : {0, 1, 2, 3}) field.GetSquare(c, 0)->item->DestroyItem();
    w.e.RunSeconds(1);
    const TargetCounter& t = w.level.TargetCounters[0];
    EXPECT_EQ(t.count, 0) << "three red pieces destroyed, the count stops at 0";
    EXPECT_TRUE(w.level.IsTotalTargetReached());
}

TEST(WaitWhileDestroyPipeline, DestroysEachPieceAfterItsDelayAndWaitsForAll) {
    DynWorld w;
    FieldBoard& field = w.Build({".0 .1 .2 .3"});
    FieldGravity::Of(field).refill = false;
    std::vector<Item*> pieces = field.GetItems();
    auto& waiter = w.e.activeScene().CreateObject("Waiter").AddComponent<Waiter>();
    // Game time is never negative, so -1 means the wait is not over yet.
    double doneAt = -1;
    waiter.StartTask(AwaitThenMark(WaitWhileDestroyPipeline(pieces, {0.0f, 0.5f, 0.0f}), &doneAt, &w.e));
    // No frame has run yet: StartTask() itself carries the task into the wait, which starts the
    // pieces with no delay at once.
    EXPECT_TRUE(pieces[0]->destroying);
    EXPECT_FALSE(pieces[1]->destroying);
    EXPECT_TRUE(pieces[2]->destroying) << "a missing delay is 0";
    EXPECT_TRUE(pieces[3]->destroying);
    w.e.RunSeconds(0.4);
    EXPECT_FALSE(pieces[1]->destroying);
    EXPECT_LT(doneAt, 0);
    ASSERT_TRUE(w.e.RunUntil([&] { return doneAt >= 0; }, 600));
    // The last piece starts at 0.5 and then needs its full destruction time. Both bounds count
    // from time 0, as no frame ran before the task began; 1e-6 absorbs rounding and 0.1 allows for
    // whole frames.
    EXPECT_GE(doneAt, 0.5 + Item::kDestroySeconds - 1e-6);
    EXPECT_LT(doneAt, 0.5 + Item::kDestroySeconds + 0.1);
    EXPECT_TRUE(field.GetItems().empty());
    EXPECT_EQ(LevelManager::GetScore(), 40);
}

TEST(WaitWhileDestroyPipeline, EmptyListIsDoneAtOnce) {
    WaitWhileDestroyPipeline wait({});
    EXPECT_FALSE(wait.KeepWaiting());
}

TEST(WaitWhileDestroying, RescuesAPieceStuckInItsDestruction) {
    engine::LogCapture log;
    DynWorld w;
    FieldBoard& field = w.Build({".0 .1 .2"});
    FieldGravity::Of(field).refill = false;
    Item* stuck = field.GetSquare(0, 0)->item;
    stuck->destroying = true;  // marked, but no destruction runs
    // A normal destruction runs beside the stuck one, to show that it still ends and scores by
    // itself.
    field.GetSquare(1, 0)->item->DestroyItem();
    auto& waiter = w.e.activeScene().CreateObject("Waiter").AddComponent<Waiter>();
    double doneAt = -1;
    waiter.StartTask(AwaitThenMark(WaitWhileDestroying(&field), &doneAt, &w.e));
    // Has to lie after the normal destruction ends but before kRescueSeconds; changing either
    // constant may call for a new value here.
    w.e.RunSeconds(0.9);
    EXPECT_LT(doneAt, 0) << "still waiting for the stuck piece";
    EXPECT_EQ(LevelManager::GetScore(), 10) << "the normal destruction has ended";
    ASSERT_TRUE(w.e.RunUntil([&] { return doneAt >= 0; }, 120));
    EXPECT_GT(doneAt, WaitWhileDestroying::kRescueSeconds);
    EXPECT_LT(doneAt, WaitWhileDestroying::kRescueSeconds + 0.05);
    EXPECT_EQ(field.GetSquare(0, 0)->item, nullptr);
    EXPECT_EQ(LevelManager::GetScore(), 10) << "a rescued piece scores nothing";
    EXPECT_TRUE(log.Contains("WaitWhileDestroying: 1 piece(s) stuck in destruction removed"));
}

TEST(WaitWhileDestroying, NothingDestroyingIsDoneAtOnce) {
    DynWorld w;
    FieldBoard& field = w.Build({".0 .1 .2"});
    WaitWhileDestroying wait(&field);
    EXPECT_FALSE(wait.KeepWaiting());
    // A null field counts as nothing to wait for.
    WaitWhileDestroying noField(nullptr);
    EXPECT_FALSE(noField.KeepWaiting());
}

}  // namespace
