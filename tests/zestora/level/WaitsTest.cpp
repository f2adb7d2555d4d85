/*
 * Tests the wait objects that game sequences poll through KeepWaiting until falls, collecting
 * flights or object removals are over. Each test creates a wait, changes the world by hand or by
 * running frames, and asks again. What a wait watches can depend on the moment it is created, so
 * the order of creation and frames matters here.
 */
#include <gtest/gtest.h>

#include "BoardDynFixture.h"
#include "zestora/level/AnimateItems.h"
#include "zestora/level/WaitForListNull.h"
#include "zestora/level/WaitWhileCollect.h"
#include "zestora/level/WaitWhileFall.h"

namespace {

using namespace board_dyn_test;
using Zestora::Scripts::Level::AnimateItems;
using Zestora::Scripts::Level::WaitForListNull;
using Zestora::Scripts::Level::WaitWhileCollect;
using Zestora::Scripts::Level::WaitWhileFall;

TEST(WaitWhileFall, WatchesRecordedPiecesAndWithGenerateTheWholeRefill) {
    DynWorld w;
    FieldBoard& field = w.Build(Rows(4, 2));
    // Removes the bottom piece of column 0, leaving a gap that the pieces above have to fill.
    field.GetSquare(0, 3)->item->EndDestroy(false);
    w.e.RunFrames(1);
    WaitWhileFall recorded(&field, false);
    WaitWhileFall refill(&field, true);
    EXPECT_FALSE(recorded.KeepWaiting()) << "no recorded piece has started to fall yet";
    EXPECT_TRUE(refill.KeepWaiting()) << "the piece above the gap is about to fall";
    w.e.RunFrames(3);
    // Made while pieces are falling, so it has something to wait for, unlike the earlier one
    // without generate.
    WaitWhileFall duringFall(&field, false);
    EXPECT_TRUE(duringFall.KeepWaiting());
    int frames = 0;
    // The cap of 600 frames keeps a wait that does not end from hanging the test; the stillness
    // check below then decides the result.
    while (refill.KeepWaiting() && frames < 600) {
        w.e.RunFrames(1);
        ++frames;
    }
    EXPECT_TRUE(FieldGravity::Of(field).IsStill()) << "the refill wait ends on a full board";
    EXPECT_FALSE(duringFall.KeepWaiting());
}

TEST(WaitWhileFall, HiddenPiecesDoNotHoldIt) {
    DynWorld w;
    FieldBoard& field = w.Build(Rows(2, 2));
    Item* piece = field.GetSquare(0, 0)->item;
    // The flag is set by hand and no frame runs, so hiding the piece is the only thing that can
    // change the answer.
    piece->falling = true;
    WaitWhileFall wait(&field, false);
    EXPECT_TRUE(wait.KeepWaiting());
    piece->Hide(true);
    EXPECT_FALSE(wait.KeepWaiting());
}

TEST(WaitWhileCollect, WaitsForTargetFlightsRunningAtCreation) {
    engine::Engine e;
    auto& counted = e.activeScene().CreateObject("Flight").AddComponent<AnimateItems>();
    counted.target = true;
    auto& cosmetic = e.activeScene().CreateObject("Other").AddComponent<AnimateItems>();
    // Only the flight marked as target holds the wait. The other one still exists when the wait
    // ends, and a wait created without a list ends at once.
    WaitWhileCollect wait({&counted, &cosmetic});
    EXPECT_TRUE(wait.KeepWaiting());
    counted.gameObject().Destroy();
    e.RunFrames(1);
    EXPECT_FALSE(wait.KeepWaiting()) << "a flight that counts for no target is not waited for";
    WaitWhileCollect none;
    EXPECT_FALSE(none.KeepWaiting());
}

TEST(WaitForListNull, WaitsUntilEveryObjectIsGone) {
    engine::Engine e;
    auto& a = e.activeScene().CreateObject("A");
    auto& b = e.activeScene().CreateObject("B");
    // The null entry is accepted and does not hold the wait; with one of the two real objects
    // gone, the other still does.
    WaitForListNull wait({&a, nullptr, &b});
    a.Destroy();
    e.RunFrames(1);
    EXPECT_TRUE(wait.KeepWaiting());
    b.Destroy();
    e.RunFrames(1);
    EXPECT_FALSE(wait.KeepWaiting());
}

}  // namespace
