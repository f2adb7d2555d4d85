/*
 * Checks the short text codes that describe one board square, and the legend that lets a level
 * define codes of its own. ParseCode() handles the built-in grammar: a square character followed
 * by optional marks for entry, direction, colour and piece. ReadCode() looks in the legend first
 * and falls back to that grammar. Bad input is expected to throw AssetFieldError, with a reason
 * for a code and a JSON pointer for a legend field.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetFieldError.h"
#include "zestora/level/LevelCellCodes.h"

namespace {

using Zestora::Scripts::Items::ItemsTypes;
using Zestora::Scripts::Level::LevelCellCodes;
using Zestora::Scripts::Level::SquareBlocks;
using Zestora::Scripts::Level::SquareTypes;

TEST(LevelCellCodes, ParsesTheGrammar) {
    const struct {
        const char* code;
        SquareTypes block;
        bool entry;
        // The y axis points up, so the default fall is {0, -1}, although rows are counted
        // downwards.
        engine::Vector2 direction;
        // -1 means that the code fixes no colour.
        int color;
        ItemsTypes item;
    } cases[] = {
        {".", SquareTypes::EmptySquare, false, {0, -1}, -1, ItemsTypes::NONE},
        {"_", SquareTypes::NONE, false, {0, -1}, -1, ItemsTypes::NONE},
        {".*", SquareTypes::EmptySquare, true, {0, -1}, -1, ItemsTypes::NONE},
        {".*>", SquareTypes::EmptySquare, true, {1, 0}, -1, ItemsTypes::NONE},
        {".<*", SquareTypes::EmptySquare, true, {-1, 0}, -1, ItemsTypes::NONE},
        {".^", SquareTypes::EmptySquare, false, {0, 1}, -1, ItemsTypes::NONE},
        {".3", SquareTypes::EmptySquare, false, {0, -1}, 3, ItemsTypes::NONE},
        {".2H", SquareTypes::EmptySquare, false, {0, -1}, 2, ItemsTypes::HORIZONTAL_STRIPED},
        {".V", SquareTypes::EmptySquare, false, {0, -1}, -1, ItemsTypes::VERTICAL_STRIPED},
        {".M", SquareTypes::EmptySquare, false, {0, -1}, -1, ItemsTypes::MULTICOLOR},
        {".*vI", SquareTypes::EmptySquare, true, {0, -1}, -1, ItemsTypes::INGREDIENT},
        {"j1P", SquareTypes::JellyBlock, false, {0, -1}, 1, ItemsTypes::PACKAGE},
        {"s", SquareTypes::SugarSquare, false, {0, -1}, -1, ItemsTypes::NONE},
        {".0T", SquareTypes::EmptySquare, false, {0, -1}, 0, ItemsTypes::TimeBomb},
        {".4M", SquareTypes::EmptySquare, false, {0, -1}, 4, ItemsTypes::MULTICOLOR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const SquareBlocks cell = LevelCellCodes::ParseCode(c.code);
        EXPECT_EQ(cell.block, c.block);
        EXPECT_EQ(cell.isEnterSquare, c.entry);
        EXPECT_EQ(cell.direction, c.direction);
        EXPECT_EQ(cell.itemColor, c.color);
        EXPECT_EQ(cell.itemType, c.item);
        // Reads the written code back instead of comparing text, since a cell can be spelled in
        // more than one way: 'v' gives the same direction as no mark.
        EXPECT_EQ(LevelCellCodes::ParseCode(LevelCellCodes::WriteCode(cell)).itemType, c.item);
    }
}

// A colour is a single digit, so in ".12" the 2 is left over as an unknown mark, and after a piece
// letter nothing more may follow.
TEST(LevelCellCodes, RejectsBadCodesWithAReason) {
    const struct {
        const char* code;
        const char* reason;
    } cases[] = {
        {"x", "unknown square 'x'"},        {"_*", "a hole"},           {".**", "'*' given twice"},
        {".<>", "more than one direction"}, {".Q", "unknown mark 'Q'"}, {".2HH", "unexpected 'H'"},
        {".12", "unknown mark '2'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        try {
            (void)LevelCellCodes::ParseCode(c.code);
            // Reached only if nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetFieldError& e) {
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
        }
    }
}

TEST(LevelCellCodes, LegendCodesComeFirstAndNameTheBadField) {
    const auto legend = LevelCellCodes::ReadLegend(nlohmann::json::parse(R"({
        "W": {"obstacle": "WireBlock", "color": 1, "walls": ["left", "bottom"]},
        ".": {"block": "SugarSquare"}
    })"));
    const SquareBlocks wire = LevelCellCodes::ReadCode("W", legend);
    EXPECT_EQ(wire.obstacle, SquareTypes::WireBlock);
    EXPECT_EQ(wire.itemColor, 1);
    ASSERT_EQ(wire.walls.size(), 2u);
    // Walls keep the order of the list, so index 1 is "bottom". The outer parentheses stop the
    // macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(wire.walls[1], (engine::Vector2{0, -1}));
    EXPECT_EQ(LevelCellCodes::ReadCode(".", legend).block, SquareTypes::SugarSquare);
    // The legend matches whole codes only: its "." does not change what ".*" means.
    EXPECT_EQ(LevelCellCodes::ReadCode(".*", legend).block, SquareTypes::EmptySquare);

    // Pointers start at the legend entry, and list items count from 0, so "north" is /W/walls/1. A
    // hole marked as an entry is blamed on its block, not on the entry flag.
    const struct {
        const char* json;
        const char* pointer;
    } bad[] = {
        {R"({"W": {"obstacle": "Wire"}})", "/W/obstacle"},
        {R"({"W": {"walls": ["left", "north"]}})", "/W/walls/1"},
        {R"({"W": {"blockLayer": 9}})", "/W/blockLayer"},
        {R"({"W": {"colour": 1}})", "/W/colour"},
        {R"({"W": {"block": "NONE", "enter": true}})", "/W/block"},
        {R"({"W": {"direction": "sideways"}})", "/W/direction"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.json);
        try {
            (void)LevelCellCodes::ReadLegend(nlohmann::json::parse(c.json));
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetFieldError& e) {
            EXPECT_EQ(e.pointer(), c.pointer);
        }
    }
}

}  // namespace
