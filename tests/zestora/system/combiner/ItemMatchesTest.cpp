/*
 * Checks the parts of matching that depend on a LevelManager: the combo count, the search limited
 * to new pieces, and the choice of the piece that receives a kind after a swap. The controller is
 * never passed to the search, which finds it by itself, so each test adds it to the board's scene
 * and sets its fields before searching.
 */
#include <gtest/gtest.h>

#include "ScriptedBoard.h"
#include "engine/log/Log.h"
#include "support/FreshStatics.h"
#include "zestora/core/LevelManager.h"

namespace combiner_test {
namespace {

using Zestora::Scripts::Core::LevelManager;

// A scripted board with a controller in the scene.
class CombineItemMatches : public ::testing::Test {
protected:
    // A fixture member, so it is built before the test body and destroyed after the board that the
    // body creates.
    testsupport::FreshStatics fresh_;
    // The scene belongs to the board's engine, so the returned reference is good only while that
    // board lives.
    static LevelManager& AddController(ScriptedBoard& board) {
        return board.engine.activeScene().CreateObject("Controller").AddComponent<LevelManager>();
    }
};

TEST_F(CombineItemMatches, GetMatchesAroundCountsTheCombo) {
    ScriptedBoard board({"aaab", "bcbc"});
    LevelManager& controller = AddController(board);
    controller.AddCombo(2);
    const auto found = board.At(2, 0)->GetMatchesAround();
    ASSERT_EQ(found.size(), 1u);
    // One combination found raises the combo from 2 to 3. The next search starts from a piece
    // without a run and must leave it at 3.
    EXPECT_EQ(controller.Combo(), 3);
    EXPECT_TRUE(board.At(3, 0)->GetMatchesAround().empty());
    EXPECT_EQ(controller.Combo(), 3);
}

TEST_F(CombineItemMatches, GetMatchesAroundWithoutControllerFindsNothing) {
    ScriptedBoard board({"aaab", "bcbc"});
    engine::LogCapture log;
    // The piece does stand in a run of three, so the empty result comes from the absent controller
    // alone.
    EXPECT_TRUE(board.At(0, 0)->GetMatchesAround().empty());
    EXPECT_TRUE(log.Contains("no LevelManager"));
}

TEST_F(CombineItemMatches, OnlyFallingSearchTakesJustCreatedPieces) {
    ScriptedBoard board({"aaab", "bcbc"});
    LevelManager& controller = AddController(board);
    controller.onlyFalling = true;
    EXPECT_TRUE(board.manager->GetMatchesAround(*board.At(0, 0)).empty());
    // The whole run has to be marked as just created before the limited search finds it.
    for (int c = 0; c < 3; ++c) board.At(c, 0)->justCreatedItem = true;
    EXPECT_EQ(board.manager->GetMatchesAround(*board.At(0, 0)).size(), 1u);
}

// A swap and the piece that must get the kind of the run.
struct ReceiverCase {
    const char* name;
    // Cells of the dragged and the switched piece, (-1, -1) for none.
    Cell dragged;
    Cell switched;
    // The piece that must receive the kind; (-1, -1): any one piece of the run.
    Cell receiver;
};

void PrintTo(const ReceiverCase& c, std::ostream* os) {
    *os << c.name;
}

class CombineReceiver : public CombineItemMatches, public ::testing::WithParamInterface<ReceiverCase> {};

TEST_P(CombineReceiver, GetsTheKindOfTheRun) {
    // A run of four in row 0; (4, 0) and (0, 1) are of other colours.
    ScriptedBoard board({"aaaab", "bcbcb"});
    LevelManager& controller = AddController(board);
    const auto handleAt = [&](Cell c) {
        // Column -1 stands for no piece and is caught here, before it could reach the board as an
        // index.
        Item* piece = c.first < 0 ? nullptr : board.At(c.first, c.second);
        return piece ? piece->handle<Item>() : engine::Handle<Item>{};
    };
    controller.lastDraggedItem = handleAt(GetParam().dragged);
    controller.lastSwitchedItem = handleAt(GetParam().switched);
    const auto lists = board.manager->GetCombinedItems(*board.field, true);
    ASSERT_EQ(lists.size(), 1u);
    Cells marked;
    for (const Item* piece : lists[0])
        if (piece->nextType == ItemsTypes::HORIZONTAL_STRIPED)
            marked.insert({piece->square->col, piece->square->row});
    ASSERT_EQ(marked.size(), 1u);
    // Cases without a fixed receiver accept any one piece of the run, because the choice is then
    // drawn.
    if (GetParam().receiver.first >= 0) {
        EXPECT_EQ(*marked.begin(), GetParam().receiver);
    }
}

// The dragged piece comes first when it is in the run, as (2, 0) is. Otherwise the switched one
// gets the kind: (4, 0) is a b, so it goes to (1, 0). With (4, 0) and (0, 1) neither is in the
// run.
INSTANTIATE_TEST_SUITE_P(
    Swaps, CombineReceiver,
    ::testing::Values(ReceiverCase{"NoSwap", {-1, -1}, {-1, -1}, {-1, -1}},
                      ReceiverCase{"DraggedPieceOfTheRunColour", {2, 0}, {2, 1}, {2, 0}},
                      ReceiverCase{"DraggedPieceOfAnotherColourGivesItToTheOther", {4, 0}, {1, 0}, {1, 0}},
                      ReceiverCase{"NeitherInTheRunGivesItToADrawnPiece", {4, 0}, {0, 1}, {-1, -1}}),
    [](const ::testing::TestParamInfo<ReceiverCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace combiner_test
