#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/LevelFile.h"
#include "zestora/level/LoadingManager.h"
#include "zestora/level/Square.h"

namespace {

using Zestora::Scripts::Level::FieldBoard;
using Zestora::Scripts::Level::LevelData;
using Zestora::Scripts::Level::LevelError;
using Zestora::Scripts::Level::LevelFile;
using Zestora::Scripts::Level::LoadingManager;

// The level the other board benchmarks start from: the last shipped 9 x 9 level.
LevelData ShippedLevel(engine::Assets& assets) {
    auto level = LoadingManager::LoadForPlay(assets, 20);
    if (!level) throw std::runtime_error("Levels/Level_20 did not load");
    return *level;
}

// Reading and validating one level file (JSON already in memory).
void BM_ReadLevelJson(benchmark::State& state) {
    engine::Assets assets(engine::Assets::FindDefaultRoot());
    const nlohmann::json json = *assets.LoadJson("Levels/Level_20");
    for (auto _ : state) {
        LevelError error;
        auto level = LevelFile::ReadLevel(json, error);
        benchmark::DoNotOptimize(level);
    }
}
BENCHMARK(BM_ReadLevelJson);

// The squares of a 9 x 9 field from its definition: objects, blocks, entries and their links.
void BM_CreateSquares9x9(benchmark::State& state) {
    engine::Engine e;
    const LevelData level = ShippedLevel(e.assets());
    for (auto _ : state) {
        state.PauseTiming();
        auto& object = e.activeScene().CreateObject("FieldBoard");
        auto& field = object.AddComponent<FieldBoard>();
        field.fieldData = level.fields[0];
        state.ResumeTiming();
        field.CreateSquares();
        benchmark::DoNotOptimize(field.squaresArray.data());
        state.PauseTiming();
        object.Destroy();
        e.RunFrames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateSquares9x9);

// The board queries the controller calls often, on a 9 x 9 field with a piece per square.
void BM_GetEmptySquares9x9(benchmark::State& state) {
    engine::Engine e;
    auto& field = e.activeScene().CreateObject("FieldBoard").AddComponent<FieldBoard>();
    field.fieldData = ShippedLevel(e.assets()).fields[0];
    field.CreateSquares();
    for (auto _ : state) {
        auto empty = field.GetEmptySquares();
        benchmark::DoNotOptimize(empty);
    }
}
BENCHMARK(BM_GetEmptySquares9x9);

}  // namespace
