/*
 * Turns the cells of level files into SquareBlocks values and back. ReadLegend builds named cells
 * from JSON objects, and ReadCode uses those names before it falls back on the grammar in
 * ParseCode. The character tables serve both ParseCode and WriteCode, so an edit to one changes
 * reading and writing together. Bad input throws AssetFieldError, to which callers add the key
 * they were reading; WriteCode reports a cell it can't express by returning an empty string.
 */
#include "zestora/level/LevelCellCodes.h"

#include <cctype>

#include "engine/assets/AssetFieldError.h"
#include "engine/assets/AssetFields.h"

namespace Zestora::Scripts::Level {
namespace {

using engine::AssetFieldError;
using Items::ItemsTypes;

struct Named {
    const char* name;
    engine::Vector2 vector;
};
// The order must match the arrow string "v^<>" in ParseCode and WriteCode, which use an arrow's
// position as the index here: '<' is at 2, so it gives left, {-1, 0}.
constexpr Named kSides[] = {{"down", {0, -1}}, {"up", {0, 1}}, {"left", {-1, 0}}, {"right", {1, 0}}};
// The same four vectors as kSides, but walls are named by the edge they stand on, so "down" is not
// accepted for a wall.
constexpr Named kWallSides[] = {{"bottom", {0, -1}}, {"top", {0, 1}}, {"left", {-1, 0}}, {"right", {1, 0}}};

// Throws with an empty pointer because it doesn't know which key it reads for; the caller adds
// that with Within.
template <std::size_t N>
engine::Vector2 ReadSide(const nlohmann::json& value, const Named (&table)[N], const char* what) {
    if (!value.is_string()) throw AssetFieldError("", std::string("expected a ") + what + " name");
    for (const auto& n : table)
        if (value.get<std::string>() == n.name) return n.vector;
    throw AssetFieldError("", "unknown " + std::string(what) + " '" + value.get<std::string>() + "'");
}

// A missing key and an explicit null both give the fallback. A misspelt name throws instead, so it
// can't quietly turn into the default.
template <class E, class Parse>
E ReadEnum(const nlohmann::json& j, const char* key, E fallback, Parse parse) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    if (!it->is_string()) throw AssetFieldError("", "expected a name").Within(key);
    if (auto value = parse(it->get<std::string>())) return *value;
    throw AssetFieldError("", "unknown value '" + it->get<std::string>() + "'").Within(key);
}

struct KindCode {
    char code;
    ItemsTypes type;
};
// Letters must stay unique, as ParseCode doesn't stop at the first match. Case matters: 'V' is a
// piece here, while 'v' is the down arrow.
constexpr KindCode kKinds[] = {
    {'H', ItemsTypes::HORIZONTAL_STRIPED}, {'V', ItemsTypes::VERTICAL_STRIPED}, {'P', ItemsTypes::PACKAGE},
    {'R', ItemsTypes::MARMALADE},          {'S', ItemsTypes::SPIRAL},           {'T', ItemsTypes::TimeBomb},
    {'B', ItemsTypes::ShuiPingZi},         {'M', ItemsTypes::MULTICOLOR},       {'I', ItemsTypes::INGREDIENT},
};

struct SquareCode {
    char code;
    SquareTypes type;
};
// The only block types a short code can name; a cell with another block needs a legend entry.
constexpr SquareCode kSquares[] = {{'.', SquareTypes::EmptySquare},
                                   {'_', SquareTypes::NONE},
                                   {'s', SquareTypes::SugarSquare},
                                   {'j', SquareTypes::JellyBlock}};

void CheckLayer(int layers, const char* key) {
    if (layers < 1 || layers > 5) throw AssetFieldError("", "layers must be 1 to 5").Within(key);
}

AssetFieldError CodeError(std::string_view code, const std::string& why) {
    return AssetFieldError("", "cell code '" + std::string(code) + "': " + why);
}

}  // namespace

LevelCellCodes::Legend LevelCellCodes::ReadLegend(const nlohmann::json& j) {
    if (!j.is_object()) throw AssetFieldError("", "expected an object of cell codes");
    Legend legend;
    for (const auto& [code, cell] : j.items()) {
        if (code.empty() || code.find_first_of(" \t") != std::string::npos)
            throw AssetFieldError("", "a code must be a word without spaces").Within(code);
        // Puts the code in front of the pointer from inside the cell, so the error leads from the
        // legend down to the faulty field.
        try {
            legend.emplace(code, ReadCellObject(cell));
        } catch (const AssetFieldError& e) {
            throw e.Within(code);
        }
    }
    return legend;
}

SquareBlocks LevelCellCodes::ReadCellObject(const nlohmann::json& j) {
    // Every key read below must also be listed here, or cells that use it are rejected as having
    // an unknown field.
    static const char* const kKeys[] = {"block", "blockLayer", "obstacle", "obstacleLayer", "direction",
                                        "enter", "walls",      "color",    "item"};
    engine::detail::RequireObject(j);
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* k : kKeys) known = known || key == k;
        if (!known) throw AssetFieldError("", "unknown field").Within(key);
    }
    SquareBlocks cell;
    cell.block = ReadEnum(j, "block", SquareTypes::EmptySquare, ParseSquareTypes);
    cell.obstacle = ReadEnum(j, "obstacle", SquareTypes::NONE, ParseSquareTypes);
    cell.itemType = ReadEnum(j, "item", ItemsTypes::NONE, Items::ParseItemsTypes);
    engine::Field(j, "blockLayer", cell.blockLayer);
    engine::Field(j, "obstacleLayer", cell.obstacleLayer);
    engine::Field(j, "enter", cell.isEnterSquare);
    engine::Field(j, "color", cell.itemColor);
    CheckLayer(cell.blockLayer, "blockLayer");
    CheckLayer(cell.obstacleLayer, "obstacleLayer");
    // Only the lower bound is checked here; a colour index too high for the level passes.
    if (cell.itemColor < -1)
        throw AssetFieldError("", "must be -1 (random) or a colour index").Within("color");
    // Unlike the enum names above, a null here is an error, because ReadSide accepts strings only.
    if (auto it = j.find("direction"); it != j.end()) {
        try {
            cell.direction = ReadSide(*it, kSides, "direction");
        } catch (const AssetFieldError& e) {
            throw e.Within("direction");
        }
    }
    if (auto it = j.find("walls"); it != j.end()) {
        if (!it->is_array()) throw AssetFieldError("", "expected an array of sides").Within("walls");
        for (std::size_t i = 0; i < it->size(); ++i) {
            try {
                cell.walls.push_back(ReadSide((*it)[i], kWallSides, "side"));
            } catch (const AssetFieldError& e) {
                // Within adds outer keys last, so the index goes on before "walls".
                throw e.Within(std::to_string(i)).Within("walls");
            }
        }
    }
    // Checked last because it compares several fields, which must all have been read by then.
    if (cell.IsNone() && (cell.isEnterSquare || cell.HasFixedPiece() || cell.obstacle != SquareTypes::NONE))
        throw AssetFieldError("", "a cell outside the field (NONE) takes no entry, piece or obstacle")
            .Within("block");
    return cell;
}

SquareBlocks LevelCellCodes::ReadCode(std::string_view code, const Legend& legend) {
    // The legend comes first, so a field can give its own meaning even to a code the grammar
    // knows, such as ".".
    if (auto it = legend.find(code); it != legend.end()) return it->second;
    return ParseCode(code);
}

// Reads left to right: one square character, then '*' and an arrow in either order, one colour
// digit and one piece letter, all optional after the first. For example ".*<2H" is an empty square
// with an entry, direction left, colour 2 and a horizontal striped piece.
SquareBlocks LevelCellCodes::ParseCode(std::string_view code) {
    SquareBlocks cell;
    if (code.empty()) throw CodeError(code, "empty");
    bool knownSquare = false;
    for (const auto& s : kSquares) {
        if (s.code == code[0]) {
            cell.block = s.type;
            knownSquare = true;
        }
    }
    if (!knownSquare)
        throw CodeError(code, "unknown square '" + std::string(1, code[0]) + "' (use . _ s j or the legend)");
    if (cell.IsNone()) {
        if (code.size() > 1) throw CodeError(code, "a hole '_' takes nothing after it");
        return cell;
    }
    std::size_t pos = 1;
    bool directionSet = false;
    for (; pos < code.size(); ++pos) {
        const char c = code[pos];
        if (c == '*') {
            if (cell.isEnterSquare) throw CodeError(code, "'*' given twice");
            cell.isEnterSquare = true;
            continue;
        }
        const char* arrows = "v^<>";
        const char* hit = std::char_traits<char>::find(arrows, 4, c);
        // The first character that is neither '*' nor an arrow ends the loop, and pos stays on it
        // for the colour and piece steps.
        if (!hit) break;
        if (directionSet) throw CodeError(code, "more than one direction");
        cell.direction = kSides[hit - arrows].vector;
        directionSet = true;
    }
    // Takes a single digit, so ".12" reads colour 1 and then fails on '2' as an unknown mark. The
    // cast is needed because isdigit is undefined for negative char values.
    if (pos < code.size() && std::isdigit(static_cast<unsigned char>(code[pos]))) {
        cell.itemColor = code[pos] - '0';
        ++pos;
    }
    if (pos < code.size()) {
        bool knownKind = false;
        for (const auto& k : kKinds) {
            if (k.code != code[pos]) continue;
            cell.itemType = k.type;
            knownKind = true;
        }
        if (!knownKind) throw CodeError(code, "unknown mark '" + std::string(1, code[pos]) + "'");
        ++pos;
    }
    if (pos < code.size())
        throw CodeError(code, "unexpected '" + std::string(code.substr(pos)) + "' at the end");
    return cell;
}

std::string LevelCellCodes::WriteCode(const SquareBlocks& cell) {
    std::string code;
    for (const auto& s : kSquares)
        if (s.type == cell.block) code = std::string(1, s.code);
    // The grammar has no signs for obstacles, walls or block layers other than 1, so such cells
    // can't be written as a code.
    if (code.empty() || cell.obstacle != SquareTypes::NONE || cell.blockLayer != 1 || !cell.walls.empty())
        return {};
    if (cell.IsNone()) return code;
    if (cell.isEnterSquare) code += '*';
    // Down is written by leaving the arrow out. '*' always goes first, so a cell read from ".<*"
    // is written starting with ".*<".
    if (!(cell.direction == engine::Vector2{0, -1})) {
        const char* arrows = "v^<>";
        bool found = false;
        for (int i = 0; i < 4; ++i) {
            if (kSides[i].vector == cell.direction) {
                code += arrows[i];
                found = true;
            }
        }
        if (!found) return {};
    }
    // ParseCode reads one digit, so 10 and above can't be written. A negative colour adds nothing
    // to the code.
    if (cell.itemColor > 9) return {};
    if (cell.itemColor >= 0) code += static_cast<char>('0' + cell.itemColor);
    if (cell.itemType != ItemsTypes::NONE) {
        bool found = false;
        for (const auto& k : kKinds) {
            if (k.type == cell.itemType) {
                code += k.code;
                found = true;
            }
        }
        if (!found) return {};
    }
    return code;
}

}  // namespace Zestora::Scripts::Level
