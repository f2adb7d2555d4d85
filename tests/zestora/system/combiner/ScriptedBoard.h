/*
 * Builds a real game field from a text drawing, so that a test can show its board instead of
 * placing pieces one by one. The constructor fills in the field data, creates the squares, then
 * the pieces, and last the CombineManager that works on them. Tests read single pieces through At
 * and compare whole combinations through CellsOf. Cells are written as column and row, while the
 * text is indexed by row first.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Scene.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/LevelData.h"
#include "zestora/level/Square.h"
#include "zestora/system/combiner/Combine.h"
#include "zestora/system/combiner/CombineManager.h"

namespace combiner_test {

using Zestora::Scripts::Items::Item;
using Zestora::Scripts::Items::ItemsTypes;
using Zestora::Scripts::Level::FieldBoard;
using Zestora::Scripts::Level::LevelData;
using Zestora::Scripts::Level::Square;
using Zestora::Scripts::System::Combiner::Combine;
using Zestora::Scripts::System::Combiner::CombineManager;

using Cell = std::pair<int, int>;  // (col, row)
using Cells = std::set<Cell>;

// A wall on one side of a square: (col, row) and the side as a world vector.
struct Wall {
    int col = 0;
    int row = 0;
    engine::Vector2 side;
};

// A field laid out from text, one string per row:
//   'a'..'f' simple pieces of colours 0..5, '*' a colour bomb and 'i' an ingredient (both of
//   colour 0, the colour of 'a'), '.' an empty square, '#' no square.
class ScriptedBoard {
public:
    // The first string sets the width, so no other row may be shorter. An empty list gives a board
    // of 0 by 0.
    explicit ScriptedBoard(const std::vector<std::string>& rows, const std::vector<Wall>& walls = {},
                           bool marmalade = true) {
        level.enableMarmalade = marmalade;
        auto& object = engine.activeScene().CreateObject("Field");
        field = &object.AddComponent<FieldBoard>();
        field->levelData = &level;
        field->fieldData.maxRows = static_cast<int>(rows.size());
        field->fieldData.maxCols = rows.empty() ? 0 : static_cast<int>(rows[0].size());
        field->fieldData.levelSquares.assign(rows.size() * (rows.empty() ? 0 : rows[0].size()), {});
        for (int r = 0; r < field->fieldData.maxRows; ++r)
            for (int c = 0; c < field->fieldData.maxCols; ++c)
                if (rows[r][c] == '#')
                    field->fieldData.GetCell(c, r)->block = Zestora::Scripts::Level::SquareTypes::NONE;
        // Holes and walls have to be in the field data before CreateSquares, which builds the
        // squares from it.
        for (const Wall& w : walls) field->fieldData.GetCell(w.col, w.row)->walls.push_back(w.side);
        field->CreateSquares();
        for (int r = 0; r < field->fieldData.maxRows; ++r) {
            for (int c = 0; c < field->fieldData.maxCols; ++c) {
                const char code = rows[r][c];
                Square* square = field->GetSquare(c, r);
                if (!square || code == '.' || code == '#') continue;
                if (code == '*') {
                    Item::Create(*square, 0, ItemsTypes::MULTICOLOR);
                } else if (code == 'i') {
                    Item::Create(*square, 0, ItemsTypes::INGREDIENT);
                } else {
                    // The letter gives the colour by its distance from 'a', so 'c' is colour 2.
                    Item::Create(*square, code - 'a', ItemsTypes::NONE);
                }
            }
        }
        manager = std::make_unique<CombineManager>(engine.assets(), engine.random().game);
    }

    // Gives null both where there is no square and where a square is empty.
    [[nodiscard]] Item* At(int col, int row) const {
        Square* square = field->GetSquare(col, row);
        return square ? square->item : nullptr;
    }

    // Order and repeats are lost in the set, so a corner piece listed for two runs counts as one
    // cell. Each piece must be on a square.
    [[nodiscard]] static Cells CellsOf(const std::vector<Item*>& items) {
        Cells cells;
        for (const Item* piece : items) cells.insert({piece->square->col, piece->square->row});
        return cells;
    }

    // Declared before the manager and so destroyed after it, since the manager is built from the
    // engine's assets and random source.
    engine::Engine engine{engine::EngineOptions{}};
    LevelData level;
    // Not owned: the component belongs to an object in the engine's scene.
    FieldBoard* field = nullptr;
    std::unique_ptr<CombineManager> manager;
};

// Background rows without any run of three (and without colour 0, so 'a' runs stand alone).
inline std::vector<std::string> QuietRows(int cols, int rows) {
    std::vector<std::string> out(static_cast<std::size_t>(rows),
                                 std::string(static_cast<std::size_t>(cols), 'b'));
    // Neighbours in a row differ by 1 and neighbours in a column by 2, modulo 4, so no two
    // touching cells are equal. Row 0 starts bcde and row 1 debc.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) out[r][c] = static_cast<char>('b' + (c + 2 * r) % 4);
    return out;
}

}  // namespace combiner_test
