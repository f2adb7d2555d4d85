/*
 * Tests the counters that track what a level still asks for: pieces by colour or kind, and blocks
 * by type. The first tests use bare counters with fixed counts per field; later ones add a
 * controller with a two-field level, from which counts are recomputed and to which a finished
 * target reports. A counter keeps one number per field plus their total, and the two have to stay
 * in step.
 */
#include <gtest/gtest.h>

#include "BoardDynFixture.h"
#include "zestora/core/GameState.h"
#include "zestora/level/TargetCounter.h"

namespace {

using namespace board_dyn_test;
using Zestora::Scripts::Core::GameState;
using Zestora::Scripts::Level::SetCount;
using Zestora::Scripts::Level::SquareTypes;
using Zestora::Scripts::Level::TargetCounter;
using Zestora::Scripts::Level::TargetLevel;

// Makes a target for one colour with one count per field; whatever is not set here keeps the
// defaults of TargetLevel.
TargetLevel Pieces(int color, std::vector<int> counts) {
    TargetLevel t;
    t.color = color;
    t.counts = std::move(counts);
    return t;
}

TEST(TargetCounter, ChangeCountNeverGoesBelowZero) {
    struct Case {
        int start, change, want;
    };
    // A change larger than what is left stops at zero, so 2 with -5 gives 0 and not -3. The
    // field's own count must follow the total, and a positive change adds, as in 0 with 3.
    for (const Case c : {Case{5, -2, 3}, Case{2, -5, 0}, Case{0, -1, 0}, Case{0, 3, 3}, Case{4, 0, 4}}) {
        TargetCounter t(Pieces(0, {c.start}));
        t.changeCount(c.change);
        EXPECT_EQ(t.count, c.want) << c.start << " " << c.change;
        EXPECT_EQ(t.fieldCounts[0], c.want);
        EXPECT_EQ(t.IsTotalTargetReached(), c.want == 0);
    }
}

TEST(TargetCounter, CountsPerFieldAndInTotal) {
    // Starts with 1 and 3, total 4. The first Collect(0) leaves 0 and 3; the second has nothing to
    // take, so the total stays at 3. Three Collect(1) calls then finish the target.
    TargetCounter t(Pieces(2, {1, 3}));
    EXPECT_EQ(t.count, 4);
    t.Collect(0);
    t.Collect(0);
    EXPECT_EQ(t.FieldCount(0), 0) << "a field that has what it needs takes no more";
    EXPECT_EQ(t.count, 3);
    EXPECT_TRUE(t.IsTargetReachedSublevel()) << "no controller: the first field is active";
    EXPECT_FALSE(t.IsTotalTargetReached());
    for (int i = 0; i < 3; ++i) t.Collect(1);
    EXPECT_TRUE(t.IsTotalTargetReached());
    // Asking for a field beyond the list gives 0 rather than failing.
    EXPECT_EQ(t.FieldCount(5), 0);
}

TEST(TargetCounter, MatchesPiecesByColourAndKindAndBlocksByType) {
    DynWorld w;
    FieldBoard& field = w.Build({".1 .1H .2"});
    // A colour target with no kind set counts plain pieces only: the striped piece of the same
    // colour is refused below. The striped target sets no colour and takes its kind whatever the
    // colour, and a block target takes no pieces.
    const TargetCounter anyRed(Pieces(1, {1}));
    TargetLevel stripedAny;
    stripedAny.itemType = ItemsTypes::HORIZONTAL_STRIPED;
    const TargetCounter striped(stripedAny);
    TargetLevel jelly;
    jelly.squareType = SquareTypes::JellyBlock;
    const TargetCounter blocks(jelly);
    const Item& plainRed = *field.GetSquare(0, 0)->item;
    const Item& stripedRed = *field.GetSquare(1, 0)->item;
    EXPECT_TRUE(anyRed.Counts(plainRed));
    EXPECT_FALSE(anyRed.Counts(stripedRed));
    EXPECT_TRUE(striped.Counts(stripedRed));
    EXPECT_FALSE(striped.Counts(plainRed));
    EXPECT_FALSE(blocks.Counts(plainRed));
    EXPECT_TRUE(blocks.CountsBlock(SquareTypes::JellyBlock));
    EXPECT_FALSE(anyRed.CountsBlock(SquareTypes::JellyBlock));
}

// A controller with a two-field level: the first field built, the second still a definition.
struct TwoFieldLevel : DynWorld {
    // The first field holds two jelly blocks and the second three. The board points at the
    // controller's own levelData, so both see the same level, and it is registered in fieldBoards
    // only after its squares exist.
    TwoFieldLevel() {
        controller = &e.activeScene().CreateObject("Controller").AddComponent<LevelManager>();
        controller->levelData.fields = {FieldFromCodes({"j j .", ". . ."}),
                                        FieldFromCodes({"j . j", "j . ."})};
        controller->levelData.fields[1].subLevel = 2;
        auto& object = e.activeScene().CreateObject("FieldBoard");
        board = &object.AddComponent<FieldBoard>();
        board->fieldData = controller->levelData.fields[0];
        board->levelData = &controller->levelData;
        board->CreateField();
        controller->fieldBoards.push_back(board->handle<FieldBoard>());
    }
    LevelManager* controller = nullptr;
    FieldBoard* board = nullptr;
};

TEST(TargetCounter, CountFromLevelIsRecountedFromBoardsAndDefinitions) {
    TwoFieldLevel w;
    TargetLevel jelly;
    jelly.squareType = SquareTypes::JellyBlock;
    jelly.setCount = SetCount::FromLevel;
    TargetCounter t(jelly);
    // No counts are given, so the 5 comes from 2 blocks on the live board plus 3 in the second
    // field's definition. Destroying one on the board gives 1 + 3 = 4 at the next call, and moving
    // the sublevel index to 1 makes the active count 3.
    EXPECT_EQ(t.GetCount(false), 5);
    EXPECT_EQ(t.fieldCounts, (std::vector<int>{2, 3}));
    EXPECT_EQ(t.GetCount(true), 2) << "the first field is active";
    w.board->GetSquare(0, 0)->DestroyBlock();
    EXPECT_EQ(t.GetCount(false), 4);
    w.controller->levelData.currentSublevelIndex = 1;
    EXPECT_EQ(t.GetCount(true), 3);
}

TEST(TargetCounter, ReachingZeroChecksWinOnlyWhenInputIsFree) {
    TwoFieldLevel w;
    std::vector<GameState> written;
    // Records each state the controller writes, so the test can tell a win check that did not run
    // from one that did.
    w.controller->onStateWritten = [&](GameState s) { written.push_back(s); };
    w.controller->levelData.TargetCounters = {TargetCounter(Pieces(0, {1})), TargetCounter(Pieces(1, {1}))};
    w.controller->SetLimit(10);
    w.controller->SetDragBlockedNoRelease(true);
    w.controller->levelData.TargetCounters[0].changeCount(-1);
    EXPECT_TRUE(written.empty()) << "a turn in progress checks at its end";
    w.controller->SetDragBlockedNoRelease(false);
    // The first counter is already at zero, so this change completes the last open target while
    // input is free, and the win sequence starts.
    w.controller->levelData.TargetCounters[1].changeCount(-1);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.front(), GameState::PreWinAnimations);
}

}  // namespace
