/*
 * Times two phases of a field: building it with its pieces, and refilling it after pieces were
 * removed. Both start from the definition that PlainField returns and keep their preparation
 * outside the timing. The build makes a new field for every pass, while the refill keeps one field
 * throughout, so each pass starts from the board the previous one left.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/FieldData.h"
#include "zestora/level/FieldGravity.h"
#include "zestora/level/LevelData.h"
#include "zestora/level/Square.h"

namespace {

using namespace Zestora::Scripts;

Level::FieldData PlainField(int rows, int cols) {
    Level::FieldData field;
    field.maxRows = rows;
    field.maxCols = cols;
    // One default entry per square, so the length has to be rows x cols: 81 for a 9 x 9 field.
    field.levelSquares.assign(static_cast<std::size_t>(rows * cols), Level::SquareBlocks{});
    field.MarkDefaultEntries();
    return field;
}

// Building a 9 x 9 field: squares, 81 random pieces of 4 colours and the removal of every
// initial match. The old field is cleared outside the timing.
void FieldBuild9x9WithMatchRemoval(benchmark::State& state) {
    engine::Engine e;
    Level::LevelData level;
    level.colorLimit = 4;
    const Level::FieldData definition = PlainField(9, 9);
    for (auto _ : state) {
        state.PauseTiming();
        // On the first pass there is nothing to destroy; later the frame that follows lets the
        // scene finish with the old field before a new one is created.
        e.activeScene().ForEachObject([](engine::GameObject& o) { o.Destroy(); });
        e.RunFrames(1);
        auto& field = e.activeScene().CreateObject("FieldBoard").AddComponent<Level::FieldBoard>();
        // Copied from the constant definition, so every pass builds from the same data. The
        // definition and the level data must both be set before CreateField.
        field.fieldData = definition;
        field.levelData = &level;
        state.ResumeTiming();
        field.CreateField();
        benchmark::DoNotOptimize(field.squaresArray.data());
    }
}
BENCHMARK(FieldBuild9x9WithMatchRemoval)->Unit(benchmark::kMicrosecond);

// Refilling a 9 x 9 field after its bottom three rows went: fixed steps until it is still.
void FieldRefillThreeRows9x9(benchmark::State& state) {
    engine::Engine e;
    Level::LevelData level;
    level.colorLimit = 5;
    auto& field = e.activeScene().CreateObject("FieldBoard").AddComponent<Level::FieldBoard>();
    field.fieldData = PlainField(9, 9);
    field.levelData = &level;
    field.CreateField();
    // Gravity is stepped by hand with the engine's fixed time step, so the timed part holds no
    // other frame work.
    auto& gravity = Level::FieldGravity::Of(field);
    const float dt = e.clock().fixedDeltaTime();
    for (auto _ : state) {
        state.PauseTiming();
        for (int r = 6; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                if (Items::Item* item = field.GetSquare(c, r)->item) item->EndDestroy(false);
        // Runs outside the timing, so work the removal leaves to the next frame is not counted.
        e.RunFrames(1);
        state.ResumeTiming();
        int steps = 0;
        // The limit of 1000 steps ends the pass even if the field never comes to rest.
        while (!gravity.IsStill() && steps < 1000) {
            gravity.Step(dt);
            ++steps;
        }
        benchmark::DoNotOptimize(steps);
    }
}
BENCHMARK(FieldRefillThreeRows9x9)->Unit(benchmark::kMicrosecond);

}  // namespace
