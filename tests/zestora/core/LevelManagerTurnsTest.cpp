/*
 * Tests what happens between moves: the match loop, combos, input locks, board regeneration and
 * move counting. PlayLevel starts a chosen board and waits for Playing, and the tests then call
 * the manager directly instead of dragging pieces. FindMatches starts a loop that runs over
 * frames, counts its passes in destLoopIterations and clears findMatchesStarted at its end.
 * HoldFall and ReleaseFall let a test pause that loop in its first pass and change the state while
 * it is running.
 */
#include <gtest/gtest.h>

#include "flows/FlowWorld.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"
#include "zestora/system/combiner/CombineManager.h"

namespace {

using flowtest::FlowWorld;
using flowtest::GameState;
using flowtest::LevelManager;

// Colours laid out so that no run of three exists.
const std::vector<std::string> kStill = {".0 .1 .2 .3", ".1 .2 .3 .0", ".2 .3 .0 .1", ".3 .0 .1 .2"};

// The level file has to exist before the first-play event loads it. On return the camera has
// arrived and play has begun, unless the wait ran out.
void PlayLevel(FlowWorld& w, const nlohmann::json& level) {
    w.WriteAsset("Levels/Level_1", level);
    w.BuildGameScene();
    w.engine().RunFrames(1);
    w.engine().events().Emit("PlayerFirstPlayGame");
    ASSERT_TRUE(w.engine().RunUntil([&] { return w.lm().gameStatus() == GameState::Playing; }, 1200));
}

void PlayLevel(FlowWorld& w, const std::vector<std::string>& rows, int colors = 4) {
    PlayLevel(w, FlowWorld::Level({rows}, 10, colors));
}

TEST(LevelManagerTurns, StillBoardEndsAfterOnePass) {
    FlowWorld w;
    PlayLevel(w, kStill);
    int turnEnds = 0;
    auto sub = LevelManager::OnTurnEnd.Subscribe([&] { ++turnEnds; });
    auto& lm = w.lm();
    // This lock has no timed release, so finding it open later proves that the end of the loop
    // removed it.
    lm.SetDragBlockedNoRelease(true);
    const int searches = w.ai().searches;
    lm.FindMatches();
    w.engine().RunFrames(2);
    EXPECT_EQ(lm.destLoopIterations, 1);
    EXPECT_FALSE(lm.findMatchesStarted);
    EXPECT_FALSE(lm.DragBlocked());
    EXPECT_EQ(turnEnds, 1);
    // The finished turn starts exactly one new search for possible moves.
    EXPECT_EQ(w.ai().searches, searches + 1);
}

TEST(LevelManagerTurns, ASecondRequestForcesAnotherPass) {
    FlowWorld w;
    PlayLevel(w, kStill);
    auto& lm = w.lm();
    lm.HoldFall(nullptr);  // holds the loop in its first pass
    lm.FindMatches();
    // The loop is already running, so this sets checkMatchesAgain instead of starting a second
    // loop. After the release the first pass ends and the flag causes one more, which makes two.
    lm.FindMatches();
    EXPECT_TRUE(lm.checkMatchesAgain);
    lm.ReleaseFall(nullptr);
    w.engine().RunFrames(5);
    EXPECT_EQ(lm.destLoopIterations, 2);
    EXPECT_FALSE(lm.findMatchesStarted);
}

TEST(LevelManagerTurns, ComboIsPraisedOnlyWhilePlaying) {
    for (const GameState state : {GameState::Playing, GameState::PreWinAnimations}) {
        FlowWorld w;
        PlayLevel(w, kStill);
        auto& lm = w.lm();
        int combos = 0;
        auto sub = LevelManager::OnCombo.Subscribe([&] { ++combos; });
        lm.HoldFall(nullptr);
        lm.FindMatches();
        // The state and the combo are set while the loop is held, so both are in place when it
        // reaches its end and decides on praise.
        lm.GameStatus = state;
        lm.AddCombo(3);
        lm.ReleaseFall(nullptr);
        w.engine().RunFrames(3);
        // Either of the first two words may be chosen, so one of them being active is enough.
        const bool shown = lm.gratzWords[0]->activeSelf() || lm.gratzWords[1]->activeSelf();
        EXPECT_EQ(shown, state == GameState::Playing);
        EXPECT_EQ(combos, state == GameState::Playing ? 1 : 0);
    }
}

// A piece that changed its kind outside a combination (a colour bomb's copy) is spared one pass,
// then its line is destroyed like any other and the loop ends.
TEST(LevelManagerTurns, APieceSparedByOnePassMatchesInTheNext) {
    FlowWorld w;
    PlayLevel(w, kStill);
    auto& lm = w.lm();
    // Turns row 0 from 0 1 2 3 into 0 0 0 3, a line of three whose middle piece is the one spared
    // below.
    for (int col : {1, 2}) lm.field()->GetSquare(col, 0, false)->item->color = 0;
    Zestora::Scripts::Items::Item* spared = lm.field()->GetSquare(1, 0, false)->item;
    spared->dontDestroyForThisCombine = true;
    const engine::Handle<Zestora::Scripts::Items::Item> piece =
        spared->handle<Zestora::Scripts::Items::Item>();
    lm.FindMatches();
    // The loop has to go round again by itself here, since no second request is made.
    ASSERT_TRUE(w.engine().RunUntil([&] { return !lm.findMatchesStarted; }, 600)) << "the loop never ended";
    EXPECT_TRUE(!piece.get() || piece->destroying) << "the spared piece's line was destroyed";
    EXPECT_GE(lm.destLoopIterations, 2);
}

TEST(LevelManagerTurns, LockReleaseOfAnOldMoveLeavesTheLock) {
    FlowWorld w;
    PlayLevel(w, kStill);
    auto& lm = w.lm();
    lm.SpendMove();
    lm.DragBlocked(true);
    // Raises the move number after the lock was taken. When the lock's timed release runs, the
    // number no longer matches and the lock is left alone.
    lm.SpendMove();
    w.engine().RunSeconds(3.5);
    EXPECT_TRUE(lm.DragBlocked()) << "another move happened meanwhile";
    // Locks again under the current move number. No move follows, so this release finds a match
    // and opens the lock.
    lm.DragBlocked(true);
    w.engine().RunSeconds(3.5);
    EXPECT_FALSE(lm.DragBlocked());
}

TEST(LevelManagerTurns, RegenerationRecoloursUntilNoMatchRemains) {
    for (const int colors : {3, 4}) {
        FlowWorld w;
        // All 25 pieces share one colour, so matches run through every row and column and the
        // recolouring has to break them all. Three colours leave it less choice than four.
        PlayLevel(w,
                  {".0 .0 .0 .0 .0", ".0 .0 .0 .0 .0", ".0 .0 .0 .0 .0", ".0 .0 .0 .0 .0", ".0 .0 .0 .0 .0"},
                  colors);
        auto& lm = w.lm();
        lm.GameStatus = GameState::RegenLevel;
        lm.ReGenLevel();
        ASSERT_TRUE(w.engine().RunUntil([&] { return lm.gameStatus() == GameState::Playing; }, 600))
            << colors;
        EXPECT_TRUE(lm.CombineManager().GetCombines(*lm.field()).empty()) << colors;
        EXPECT_FALSE(lm.DragBlocked());
        // Regeneration may hide pieces while it works, so each one must be active again once play
        // has resumed.
        w.engine().RunFrames(2);
        for (auto* piece : lm.field()->GetItems()) ASSERT_TRUE(piece->gameObject().activeSelf());
    }
}

TEST(LevelManagerTurns, NoMatchesRespectsTheFieldAndTheState) {
    FlowWorld w;
    PlayLevel(w, kStill);
    auto& lm = w.lm();
    // Each obstacle is tried alone: first the field forbids regeneration during Playing, then the
    // field allows it but the state is Pause. With neither in the way, the state changes within
    // the call itself.
    lm.field()->fieldData.noRegenLevel = true;
    lm.NoMatches();
    w.engine().RunSeconds(2);
    EXPECT_EQ(lm.gameStatus(), GameState::Playing);
    lm.field()->fieldData.noRegenLevel = false;
    lm.GameStatus = GameState::Pause;
    lm.NoMatches();
    w.engine().RunSeconds(2);
    EXPECT_EQ(lm.gameStatus(), GameState::Pause);
    lm.GameStatus = GameState::Playing;
    lm.NoMatches();
    EXPECT_EQ(lm.gameStatus(), GameState::RegenLevel);
    EXPECT_TRUE(lm.NoMoreMatches->activeSelf());
    ASSERT_TRUE(w.engine().RunUntil([&] { return lm.gameStatus() == GameState::Playing; }, 600));
}

TEST(LevelManagerTurns, ACountedSwapSpendsAMoveOnlyOnMovesLevels) {
    for (const std::string kind : {"MOVES", "TIME"}) {
        SCOPED_TRACE(kind);
        FlowWorld w;
        nlohmann::json level = FlowWorld::Level({kStill}, 10);
        level["limitType"] = kind;
        PlayLevel(w, level);
        auto& lm = w.lm();
        // Read directly before the move. No frame runs until the check, so a TIME level cannot
        // lose a second in between.
        const int limit = lm.levelData.Limit();
        const int move = lm.MoveID();
        lm.SpendMove();
        // On a MOVES level 10 becomes 9. The move number rises on both kinds, because lock
        // releases depend on it.
        EXPECT_EQ(lm.levelData.Limit(), kind == "MOVES" ? limit - 1 : limit);
        EXPECT_EQ(lm.MoveID(), move + 1);
    }
}

// Only the accessor starts the release task: a lock stored without one outlasts the release time.
TEST(LevelManagerTurns, OnlyTheDragBlockedAccessorStartsALockRelease) {
    // Lambdas without captures convert to plain function pointers, so each case can carry its own
    // way of locking.
    const struct {
        const char* how;
        void (*lock)(LevelManager&);
        bool released;
    } cases[] = {
        {"DragBlocked", [](LevelManager& lm) { lm.DragBlocked(true); }, true},
        {"SetDragBlockedNoRelease", [](LevelManager& lm) { lm.SetDragBlockedNoRelease(true); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        FlowWorld w;
        PlayLevel(w, kStill);
        c.lock(w.lm());
        w.engine().RunSeconds(3.5);
        EXPECT_EQ(w.lm().DragBlocked(), !c.released);
    }
}

}  // namespace
