#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/LevelCellCodes.h"
#include "zestora/level/Square.h"

namespace board_test {

using Zestora::Scripts::Items::Item;
using Zestora::Scripts::Items::ItemsTypes;
using Zestora::Scripts::Level::FieldBoard;
using Zestora::Scripts::Level::FieldData;
using Zestora::Scripts::Level::LevelCellCodes;
using Zestora::Scripts::Level::Square;

// A field definition from rows of cell codes, as a level file writes them.
inline FieldData FieldFromCodes(const std::vector<std::string>& rows) {
    FieldData field;
    field.maxRows = static_cast<int>(rows.size());
    field.maxCols = 0;
    for (const auto& line : rows) {
        std::istringstream in(line);
        int cols = 0;
        for (std::string code; in >> code; ++cols)
            field.levelSquares.push_back(LevelCellCodes::ParseCode(code));
        field.maxCols = cols;
    }
    field.MarkDefaultEntries();
    return field;
}

// Squares of the field, plus a piece on every cell whose code fixes one (".2", ".H", ".M").
inline FieldBoard& MakeBoard(engine::Engine& e, const std::vector<std::string>& rows) {
    auto& object = e.activeScene().CreateObject("FieldBoard");
    auto& field = object.AddComponent<FieldBoard>();
    field.fieldData = FieldFromCodes(rows);
    field.CreateSquares();
    for (Square* s : field.squaresArray) {
        const auto* cell = field.fieldData.GetCell(s->col, s->row);
        if (cell->HoldsPiece() && cell->HasFixedPiece())
            Item::Create(*s, cell->itemColor < 0 ? 0 : cell->itemColor, cell->itemType);
    }
    return field;
}

// Clears process-wide statics so tests do not leak into each other.
inline void ResetBoardStatics() {
    Item::ResetStatics();
    Zestora::Scripts::Core::LevelManager::SetScore(0);
}

}  // namespace board_test
