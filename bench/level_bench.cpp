// A level in the game scene with its picture drawn offscreen on a phone-sized screen: the frames of
// a colour bomb clearing a colour with the cascades after it, and the way from loading the level
// to its first drawn board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "FrameTiming.h"
#include "app/GameScene.h"
#include "app/HeadlessLevel.h"
#include "engine/Engine.h"
#include "engine/core/RunStatics.h"
#include "engine/render/RenderBackend.h"
#include "zestora/core/GameState.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/items/SwapGesture.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"

namespace {

using Zestora::Scripts::Core::GameState;
using Zestora::Scripts::Core::LevelManager;

// A full 9 x 9 board of four colours with a colour bomb in the middle: about a fifth of the board
// goes at once, and what falls in matches again.
nlohmann::json BombLevel() {
    nlohmann::json level = nlohmann::json::parse(R"({
      "limitType": "MOVES", "limit": 30, "colorLimit": 4, "star1": 500, "star2": 900, "star3": 1400,
      "targets": [ { "collectingAction": "Destroy", "color": 0, "count": 200 } ],
      "fields": [ { "cells": [] } ] })");
    for (int r = 0; r < 9; ++r)
        level["fields"][0]["cells"].push_back(r == 4 ? ". . . . .M . . . ." : ". . . . . . . . .");
    return level;
}

using bench::Percentile;
using bench::ThreadCpuMs;

std::unique_ptr<engine::Engine> LevelEngine(std::uint64_t seed, const nlohmann::json* level) {
    engine::RunStatics::ResetAll();
    auto e = std::make_unique<engine::Engine>(engine::EngineOptions{.seed = seed});
    e->SetPrefs(engine::Prefs::InMemory());
    e->graphics().SetBackend(engine::MakeOffscreenBackend(540, 960));
    e->input().Resize({540, 960});
    if (level) e->assets().Preload("Levels/Level_1", *level);
    app::RegisterGame(*e, Zestora::Scripts::Core::LevelRequest{1});
    return e;
}

bool Playing() {
    return LevelManager::THIS && LevelManager::THIS->gameStatus() == GameState::Playing;
}
bool Resolving() {
    return LevelManager::THIS &&
           (LevelManager::THIS->findMatchesStarted || LevelManager::THIS->DragBlocked());
}

// One frame per entry, from the press on the bomb to a still board: game, draw list and raster.
void LevelColourBombFrame(benchmark::State& state) {
    const nlohmann::json level = BombLevel();
    std::vector<double> frames;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = LevelEngine(seed++, &level);
        e->LoadSceneNow("game");
        if (!e->RunUntil(Playing, 60 * 30)) {
            state.SkipWithError("the level never reached play");
            break;
        }
        e->RunSeconds(1);  // the fly-in and the first hint are over
        auto* field = LevelManager::THIS->field();
        const auto* bomb = field->GetSquare(4, 4)->item;
        const auto* partner = field->GetSquare(5, 4)->item;
        const engine::Vector3 from = bomb->transform().position();
        const engine::Vector3 to = partner->transform().position();
        const engine::Vector2 down = Zestora::Scripts::Items::SwapGesture::ToScreen(*e, from);
        const engine::Vector2 dragged =
            Zestora::Scripts::Items::SwapGesture::ToScreen(*e, (from + to) * 0.5f);
        state.ResumeTiming();
        auto timed = [&frames, &e] {
            const double start = ThreadCpuMs();
            e->Frame();
            frames.push_back(ThreadCpuMs() - start);
        };
        e->input().PointerDown(down);
        timed();
        e->input().PointerMove(dragged);
        timed();
        e->input().PointerUp(dragged);
        timed();
        int guard = 60 * 30;
        do {
            timed();
        } while (Resolving() && --guard > 0);
        state.PauseTiming();
        e.reset();
        engine::RunStatics::ResetAll();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["median_ms"] = Percentile(frames, 0.5);
    state.counters["p99_ms"] = Percentile(frames, 0.99);
    state.counters["frames_over_4ms"] = bench::CountOver(frames, 4.0);
    state.counters["max_ms"] = Percentile(frames, 1.0);
}
BENCHMARK(LevelColourBombFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// From the load of the level scene to the first frame that draws the board.
void LevelEntry(benchmark::State& state) {
    std::uint64_t seed = 1;
    long framesToBoard = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = LevelEngine(seed++, nullptr);
        state.ResumeTiming();
        e->LoadSceneNow("game");
        long frames = 0;
        do {
            e->Frame();
            ++frames;
        } while (!(LevelManager::THIS && LevelManager::THIS->field() && e->graphics().lastFrameDrawn()) &&
                 frames < 600);
        framesToBoard = frames;
        state.PauseTiming();
        e.reset();
        engine::RunStatics::ResetAll();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(framesToBoard);
}
BENCHMARK(LevelEntry)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
