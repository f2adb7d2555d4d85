// One full turn headless (the swap, its cascades, a still board again) and one whole autoplay
// play of level 1, as `tavorin autoplay --level 1` makes them.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/HeadlessLevel.h"
#include "zestora/items/SwapGesture.h"

namespace {

// A fixed 5 x 5 board: the swap 2,4,R lines up three pieces in the bottom row.
nlohmann::json TurnLevel() {
    return nlohmann::json::parse(R"({
      "limitType": "MOVES", "limit": 5, "colorLimit": 4, "star1": 20, "star2": 200, "star3": 2000,
      "targets": [ { "collectingAction": "Destroy", "color": 1, "count": 30 } ],
      "fields": [ { "cells": [ ".0 .1 .2 .3 .0", ".2 .3 .0 .1 .2", ".0 .1 .2 .3 .0",
                               ".2 .3 .0 .1 .2", ".1 .1 .3 .1 .3" ] } ] })");
}

void BM_FullTurn(benchmark::State& state) {
    const nlohmann::json level = TurnLevel();
    const double step = 1.0 / static_cast<double>(state.range(0));
    std::uint64_t seed = 1;
    std::unique_ptr<app::HeadlessLevel> game;
    for (auto _ : state) {
        // Building the level (and tearing the last one down) is not part of the turn.
        state.PauseTiming();
        game.reset();
        game = std::make_unique<app::HeadlessLevel>(
            app::HeadlessLevelOptions{.level = 1, .levelFile = level, .seed = seed++, .step = step});
        std::string error;
        if (!game->Start(error) || !game->RunUntilStill(60)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.ResumeTiming();
        Zestora::Scripts::Items::SwapGesture::Perform(game->engine(), *game->field(), {2, 4, 'R'});
        benchmark::DoNotOptimize(game->RunUntilStill(600));
    }
    game.reset();
}
BENCHMARK(BM_FullTurn)->Arg(60)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_AutoplayLevel1(benchmark::State& state) {
    const double step = 1.0 / static_cast<double>(state.range(0));
    std::uint64_t seed = 1;
    for (auto _ : state) {
        app::HeadlessLevel game({.level = 1, .seed = seed++, .step = step, .autoplay = true});
        std::string error;
        if (!game.Start(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(game.RunToEnd(600));
    }
    state.counters["plays_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayLevel1)->Arg(60)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
