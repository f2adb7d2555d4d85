/*
 * Renders a level in play as ordered JSON, with the board drawn as text grids. State fills the
 * scalar fields from the level manager, then asks Board and Blocks for the two grids. Both go
 * through the same Rows walk and differ only in the cell function, so a cell of one grid describes
 * the same square as the cell at that row and column of the other. Nothing here changes the game.
 */
#include "app/BoardStateJson.h"

#include "zestora/blocks/BlockKind.h"
#include "zestora/core/GameState.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"

namespace app {

using Zestora::Scripts::Items::ItemsTypes;
using Zestora::Scripts::Level::FieldBoard;
using Zestora::Scripts::Level::Square;

namespace {

// A kind without a case prints as '?'. With no default in the switch, a compiler can warn when a
// new kind lacks its letter.
char KindLetter(ItemsTypes type) {
    switch (type) {
        case ItemsTypes::NONE:
            return 's';
        case ItemsTypes::HORIZONTAL_STRIPED:
            return 'h';
        case ItemsTypes::VERTICAL_STRIPED:
            return 'v';
        case ItemsTypes::PACKAGE:
            return 'w';
        case ItemsTypes::MULTICOLOR:
            return 'b';
        case ItemsTypes::MARMALADE:
            return 'm';
        case ItemsTypes::INGREDIENT:
            return 'i';
        case ItemsTypes::SPIRAL:
            return 'p';
        case ItemsTypes::TimeBomb:
            return 't';
        case ItemsTypes::ShuiPingZi:
            return 'z';
    }
    return '?';
}

// Pieces that never take part in a colour match show no colour.
bool Colourless(const Zestora::Scripts::Items::Item& piece) {
    // The listed kinds are colourless whatever their color holds; the rest only when it is
    // negative.
    switch (piece.currentType) {
        case ItemsTypes::MULTICOLOR:
        case ItemsTypes::INGREDIENT:
        case ItemsTypes::SPIRAL:
        case ItemsTypes::ShuiPingZi:
            return true;
        default:
            return piece.color < 0;
    }
}

bool Outside(const Square* square) {
    return !square || square->IsNone();
}

// `cell` is called with each square of a row in column order and must accept null, since the
// square is passed on unchecked.
template <class Cell>
nlohmann::ordered_json Rows(const FieldBoard& field, Cell cell) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int row = 0; row < field.maxRows(); ++row) {
        std::string text;
        for (int col = 0; col < field.maxCols(); ++col) {
            if (col > 0) text += ' ';
            text += cell(field.GetSquare(col, row, false));
        }
        rows.push_back(text);
    }
    return rows;
}

}  // namespace

std::string BoardStateJson::PieceCell(const Square* square) {
    if (Outside(square)) return "..";
    if (!square->item) return "__";
    const auto& piece = *square->item;
    // Colour 3 with a horizontal stripe gives "3h"; a multicolour piece gives "*b".
    return (Colourless(piece) ? std::string("*") : std::to_string(piece.color)) +
           KindLetter(piece.currentType);
}

std::string BoardStateJson::BlockCell(const Square* square) {
    if (Outside(square)) return "..";
    if (square->subSquares.empty()) return "__";
    std::string text;
    // Blocks with codes "ab" and "cd" and layers 2 and 1 give "ab2+cd1".
    for (const Square* block : square->subSquares) {
        if (!text.empty()) text += '+';
        text += Zestora::Scripts::Blocks::BlockKind::Of(block->type).code;
        text += std::to_string(block->layer);
    }
    return text;
}

nlohmann::ordered_json BoardStateJson::Board(const FieldBoard& field) {
    return Rows(field, PieceCell);
}

nlohmann::ordered_json BoardStateJson::Blocks(const FieldBoard& field) {
    return Rows(field, BlockCell);
}

nlohmann::ordered_json BoardStateJson::State(const Zestora::Scripts::Core::LevelManager& controller, int turn,
                                             const std::optional<std::string>& move,
                                             std::optional<bool> stood) {
    // Keys print in the order they are assigned here, so moving a line changes the record's text.
    nlohmann::ordered_json j;
    j["turn"] = turn;
    j["move"] = move ? nlohmann::ordered_json(*move) : nlohmann::ordered_json(nullptr);
    j["stood"] = stood ? nlohmann::ordered_json(*stood) : nlohmann::ordered_json(nullptr);
    j["state"] = Zestora::Scripts::Core::GameStateName(controller.gameStatus());
    j["level"] = controller.currentLevel;
    j["field"] = controller.currentSubLevel;
    j["score"] = Zestora::Scripts::Core::LevelManager::GetScore();
    j["stars"] = controller.stars;
    j["limit"] = controller.levelData.Limit();
    j["moveID"] = controller.MoveID();
    nlohmann::ordered_json targets = nlohmann::ordered_json::array();
    for (const auto& target : controller.levelData.TargetCounters)
        targets.push_back({{"name", target.targetLevel.name}, {"count", target.count}});
    j["targets"] = targets;
    const FieldBoard* board = controller.field();
    // Without a field both grids are empty arrays, so the keys are still present.
    j["board"] = board ? Board(*board) : nlohmann::ordered_json::array();
    j["blocks"] = board ? Blocks(*board) : nlohmann::ordered_json::array();
    return j;
}

}  // namespace app
