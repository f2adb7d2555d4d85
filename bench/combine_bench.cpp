/*
 * Times the search for combinations on a 9 x 9 board: over the whole field without a match, over
 * the field with three separate shapes, and around a single piece. Each benchmark builds its own
 * Board, which lays out a pattern free of runs and then recolours the listed squares. Where shapes
 * are present, the number of combinations is checked before the timed loop, so a board or search
 * that no longer fits ends in an error instead of a misleading figure.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Scene.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/LevelData.h"
#include "zestora/level/Square.h"
#include "zestora/system/combiner/CombineManager.h"

namespace {

using Zestora::Scripts::Items::Item;
using Zestora::Scripts::Items::ItemsTypes;
using Zestora::Scripts::Level::FieldBoard;
using Zestora::Scripts::Level::LevelData;
using Zestora::Scripts::System::Combiner::CombineManager;

// A 9 x 9 board with no run anywhere; `shapes` puts pieces of colour 0 on top of it.
struct Board {
    // Each pair is (column, row), both 0 to 8.
    explicit Board(const std::vector<std::pair<int, int>>& shapes) {
        auto& object = engine.activeScene().CreateObject("Field");
        field = &object.AddComponent<FieldBoard>();
        field->levelData = &level;
        field->fieldData.maxRows = field->fieldData.maxCols = 9;
        // One entry per square, 9 x 9 = 81, in place before the squares are created from the
        // definition.
        field->fieldData.levelSquares.assign(81, {});
        field->CreateSquares();
        // Colours are 1 to 4, which leaves 0 free for the shapes. Row 0 reads 1 2 3 4 1 and row 1
        // reads 3 4 1 2 3: neighbours differ by one step along a row and by two down a column, so
        // no two adjacent pieces match.
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                Item::Create(*field->GetSquare(c, r), 1 + (c + 2 * r) % 4, ItemsTypes::NONE);
        // Changes pieces that already exist, so it has to follow the filling loop.
        for (const auto& [c, r] : shapes) field->GetSquare(c, r)->item->color = 0;
        manager = std::make_unique<CombineManager>(engine.assets(), engine.random().game);
    }
    // Declared before the manager, which is built from its assets and random stream, so that it is
    // destroyed after it.
    engine::Engine engine;
    LevelData level;
    FieldBoard* field = nullptr;
    std::unique_ptr<CombineManager> manager;
};

// A corner, a T and a cross, apart from each other.
const std::vector<std::pair<int, int>> kThreeCrossings{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2},   // corner
                                                       {5, 2}, {6, 2}, {7, 2}, {6, 3}, {6, 4},   // T
                                                       {2, 5}, {1, 6}, {2, 6}, {3, 6}, {2, 7}};  // cross

void GetCombinesNoMatches(benchmark::State& state) {
    Board board({});
    for (auto _ : state) benchmark::DoNotOptimize(board.manager->GetCombines(*board.field));
}
BENCHMARK(GetCombinesNoMatches);

void GetCombinesThreeCrossings(benchmark::State& state) {
    Board board(kThreeCrossings);
    if (board.manager->GetCombines(*board.field).size() != 3)
        state.SkipWithError("expected three combinations");
    for (auto _ : state) benchmark::DoNotOptimize(board.manager->GetCombines(*board.field));
}
BENCHMARK(GetCombinesThreeCrossings);

void GetMatchesAroundOnePiece(benchmark::State& state) {
    Board board(kThreeCrossings);
    // Column 6, row 2 is the middle of the T's bar and the top of its stem, so both a horizontal
    // and a vertical run pass through this piece.
    Item* piece = board.field->GetSquare(6, 2)->item;
    if (board.manager->GetMatchesAround(*piece).size() != 1) state.SkipWithError("expected one combination");
    for (auto _ : state) benchmark::DoNotOptimize(board.manager->GetMatchesAround(*piece));
}
BENCHMARK(GetMatchesAroundOnePiece);

}  // namespace
