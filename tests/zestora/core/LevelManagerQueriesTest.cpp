/*
 * Checks which squares and pieces LevelManager's board queries return at edges, holes and emptied
 * cells. Each test writes a small level, starts it and asks the manager directly. Square queries
 * count squares even when they are empty, while the row and column piece queries skip them.
 */
#include <gtest/gtest.h>

#include <map>

#include "flows/FlowWorld.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"

namespace {

using flowtest::FlowWorld;
using flowtest::GameState;

void Build(FlowWorld& w, const std::vector<std::string>& rows) {
    w.WriteAsset("Levels/Level_1", FlowWorld::Level({rows}));
    w.BuildGameScene();
    w.engine().RunFrames(1);
    w.engine().events().Emit("PlayerFirstPlayGame");
}

TEST(LevelManagerQueries, CornerNeighbourhoodRepeatsTheClampedSquares) {
    FlowWorld w;
    Build(w, {". . .", ". . .", ". . ."});
    auto& lm = w.lm();
    const auto around = lm.GetSquaresAroundSquare(*lm.GetSquare(0, 0));
    ASSERT_EQ(around.size(), 9u);
    std::map<std::pair<int, int>, int> seen;
    for (auto* s : around) ++seen[{s->col, s->row}];
    // Neighbours beyond the edge are clamped, so offsets -1 and 0 both land on 0. That gives (0,0)
    // 2 x 2 = 4 hits and (1,0) 1 x 2 = 2, and the total stays 9.
    EXPECT_EQ((seen[{0, 0}]), 4);
    EXPECT_EQ((seen[{1, 0}]), 2);
    EXPECT_EQ((seen[{0, 1}]), 2);
    EXPECT_EQ((seen[{1, 1}]), 1);
    EXPECT_EQ(around[4], lm.GetSquare(0, 0));
    EXPECT_EQ(lm.GetSquareAround8(*lm.GetSquare(0, 0)).size(), 9u);
}

TEST(LevelManagerQueries, RowsSkipEmptyCellsAndHoles) {
    FlowWorld w;
    Build(w, {". _ . .", ". . . .", ". . . ."});
    auto& lm = w.lm();
    EXPECT_EQ(lm.GetRowSquare(0).size(), 3u) << "the hole is not part of the field";
    EXPECT_EQ(lm.GetColumnSquare(1).size(), 2u);
    auto* a = lm.GetSquare(2, 1);
    auto* b = lm.GetSquare(3, 1);
    a->item->gameObject().Destroy();
    b->item->gameObject().Destroy();
    w.engine().RunFrames(1);
    // Row 1 has four squares, and two lost their pieces, so two remain.
    EXPECT_EQ(lm.GetRow(1).size(), 2u);
    EXPECT_EQ(lm.GetColumn(0).size(), 3u);
}

TEST(LevelManagerQueries, ItemsAround9EndsWithThePieceOfTheSquare) {
    FlowWorld w;
    Build(w, {". . .", ". . .", ". . ."});
    auto& lm = w.lm();
    auto* centre = lm.GetSquare(1, 1);
    EXPECT_EQ(lm.GetItemsAround9(*centre).back(), centre->item);
    centre->item->gameObject().Destroy();
    w.engine().RunFrames(1);
    // The last slot is kept as null, not dropped, so callers must check it.
    EXPECT_EQ(lm.GetItemsAround9(*centre).back(), nullptr);
}

}  // namespace
