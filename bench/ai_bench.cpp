#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "zestora/items/Item.h"
#include "zestora/level/AI.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/FieldData.h"
#include "zestora/level/LevelData.h"
#include "zestora/level/Square.h"

namespace {

using namespace Zestora::Scripts;

Level::FieldData PlainField(int rows, int cols) {
    Level::FieldData field;
    field.maxRows = rows;
    field.maxCols = cols;
    field.levelSquares.assign(static_cast<std::size_t>(rows * cols), Level::SquareBlocks{});
    field.MarkDefaultEntries();
    return field;
}

// A 9 x 9 board of five colours laid out as (column + 2 × row) mod 5: neighbours in a row differ
// by one, in a column by two, so no line, block, gap or pair move exists and the search runs
// over every colour, square and family (the level makes flying pieces, so blocks are looked for).
struct NoMoveBoard {
    NoMoveBoard() {
        level.colorLimit = 5;
        level.enableMarmalade = true;
        field = &e.activeScene().CreateObject("FieldBoard").AddComponent<Level::FieldBoard>();
        field->fieldData = PlainField(9, 9);
        field->levelData = &level;
        field->CreateSquares();
        for (Level::Square* s : field->squaresArray)
            Items::Item::Create(*s, (s->col + 2 * s->row) % 5, Items::ItemsTypes::NONE);
        ai = &e.activeScene().CreateObject("AI").AddComponent<Level::AI>();
    }
    engine::Engine e;
    Level::LevelData level;
    Level::FieldBoard* field = nullptr;
    Level::AI* ai = nullptr;
};

// A freshly built 9 x 9 field of five random colours with its initial matches removed.
struct TypicalBoard {
    TypicalBoard() {
        level.colorLimit = 5;
        level.enableMarmalade = true;
        field = &e.activeScene().CreateObject("FieldBoard").AddComponent<Level::FieldBoard>();
        field->fieldData = PlainField(9, 9);
        field->levelData = &level;
        field->CreateField();
        e.RunFrames(1);
        ai = &e.activeScene().CreateObject("AI").AddComponent<Level::AI>();
    }
    engine::Engine e{engine::EngineOptions{.seed = 11}};
    Level::LevelData level;
    Level::FieldBoard* field = nullptr;
    Level::AI* ai = nullptr;
};

template <class Board>
void Search(benchmark::State& state, bool bySquares) {
    Board board;
    for (auto _ : state) benchmark::DoNotOptimize(board.ai->FindMove(*board.field, bySquares));
    state.counters["found"] = board.ai->FindMove(*board.field, bySquares) ? 1 : 0;
}

void MoveFinderNoMove9x9(benchmark::State& state) {
    Search<NoMoveBoard>(state, false);
}
void MoveFinderNoMove9x9BySquares(benchmark::State& state) {
    Search<NoMoveBoard>(state, true);
}
void MoveFinderTypical9x9(benchmark::State& state) {
    Search<TypicalBoard>(state, false);
}
void MoveFinderTypical9x9BySquares(benchmark::State& state) {
    Search<TypicalBoard>(state, true);
}

BENCHMARK(MoveFinderNoMove9x9)->Unit(benchmark::kMicrosecond);
BENCHMARK(MoveFinderNoMove9x9BySquares)->Unit(benchmark::kMicrosecond);
BENCHMARK(MoveFinderTypical9x9)->Unit(benchmark::kMicrosecond);
BENCHMARK(MoveFinderTypical9x9BySquares)->Unit(benchmark::kMicrosecond);

}  // namespace
