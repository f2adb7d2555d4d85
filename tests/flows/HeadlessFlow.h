#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/BoardStateJson.h"
#include "app/HeadlessLevel.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/SwapGesture.h"
#include "zestora/level/FieldBoard.h"

// Whole levels played through the headless runner: the game scene's controller, wallet, menus and
// the real move finder, with swaps made by a pointer gesture as a finger makes them.
namespace headlessflow {

using app::HeadlessLevel;
using Zestora::Scripts::Core::GameState;
using Zestora::Scripts::Items::SwapGesture;
using Zestora::Scripts::Items::SwapMove;

// A level file of tests/fixtures/levels.
inline nlohmann::json ReadLevelFixture(const char* name) {
    const std::filesystem::path path =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "levels" / name;
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// A MOVES level of one field given by its rows of cell codes, collecting `count` pieces of `color`.
inline nlohmann::json OneFieldLevel(const std::vector<std::string>& rows, int colors, int limit, int color,
                                    int count) {
    return {{"limitType", "MOVES"},
            {"limit", limit},
            {"colorLimit", colors},
            {"star1", 100},
            {"star2", 2000},
            {"star3", 20000},
            {"targets", {{{"collectingAction", "Destroy"}, {"color", color}, {"count", count}}}},
            {"fields", {{{"cells", rows}}}}};
}

// The level as level 1, started and run until the player may move.
inline void StartLevel(HeadlessLevel& game) {
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    ASSERT_TRUE(game.RunUntilStill(60)) << "the board never came to rest after it was built";
}

// Runs frames until `done` holds or `seconds` of game time pass, calling `each` after every frame.
inline bool RunUntil(HeadlessLevel& game, double seconds, const std::function<bool()>& done,
                     const std::function<void()>& each = {}) {
    const double until = game.seconds() + seconds;
    while (!done()) {
        if (game.seconds() > until) return false;
        game.engine().Frame();
        if (each) each();
    }
    return true;
}

inline nlohmann::ordered_json State(const HeadlessLevel& game) {
    return app::BoardStateJson::State(game.controller(), 0, std::nullopt, std::nullopt);
}

// Every cell text of the board (or of the blocks), row by row.
inline std::vector<std::string> Cells(const nlohmann::ordered_json& rows) {
    std::vector<std::string> cells;
    for (const auto& row : rows) {
        const std::string text = row.get<std::string>();
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t end = std::min(text.find(' ', at), text.size());
            if (end > at) cells.push_back(text.substr(at, end - at));
            at = end + 1;
        }
    }
    return cells;
}

inline int CountCells(const nlohmann::ordered_json& rows, const std::string& cell) {
    const std::vector<std::string> cells = Cells(rows);
    return static_cast<int>(std::count(cells.begin(), cells.end(), cell));
}

}  // namespace headlessflow
