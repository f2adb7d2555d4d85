/*
 * Turns parsed JSON into LevelData and hands back the first fault as a field path and a message.
 * The parsing helpers report faults by throwing AssetFieldError, and the callers it passes through
 * add their own steps with Within, so the path grows from the inside out. ReadLevel is where these
 * exceptions end: it parses, runs LevelValidator on the result and fills the LevelError for either
 * kind of failure. ReadConfigs runs ReadLevel over a list and puts the entry's place in front of
 * the path.
 */
#include "zestora/level/LevelFile.h"

#include <sstream>

#include "engine/assets/AssetFieldError.h"
#include "engine/assets/AssetFields.h"
#include "engine/core/NearestName.h"
#include "zestora/level/LevelCellCodes.h"
#include "zestora/level/LevelValidator.h"

namespace Zestora::Scripts::Level {
namespace {

using engine::AssetFieldError;

// Held as size_t so that it compares with container sizes without mixing signed and unsigned.
constexpr std::size_t kMaxSide = LevelValidator::kMaxSize;

// A misspelt key would otherwise go unnoticed and leave its field at the default. The object check
// comes first because items() also walks arrays, giving indices as keys.
void RejectUnknownKeys(const nlohmann::json& j, std::initializer_list<const char*> keys) {
    engine::detail::RequireObject(j);
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* k : keys) known = known || key == k;
        if (!known)
            throw AssetFieldError("", "unknown field" + engine::DidYouMean(key, {keys.begin(), keys.end()}))
                .Within(key);
    }
}

// An enumeration is written by name ("MOVES"); its number is accepted too.
template <class E, std::size_t N>
void EnumField(const nlohmann::json& j, const char* key, E& out, const engine::EnumTable<E, N>& names) {
    // A missing or null key leaves `out` as the caller set it, so the default of the struct
    // stands.
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    // Only whole JSON numbers take this way; 1.0 is a float in the parsed JSON and ends at
    // "expected a name".
    if (it->is_number_integer()) {
        const auto value = names.FromNumber(it->get<long long>());
        if (!value) throw AssetFieldError("", "value out of range").Within(key);
        out = *value;
        return;
    }
    if (!it->is_string()) throw AssetFieldError("", "expected a name").Within(key);
    if (auto value = names.Parse(it->get<std::string>())) {
        out = *value;
        return;
    }
    // Reached only for a string that is no known name; the full name list is built just for the
    // suggestion.
    std::vector<std::string> known;
    for (std::size_t i = 0; i < N; ++i) known.emplace_back(names.Name(static_cast<E>(i)));
    const std::string text = it->get<std::string>();
    throw AssetFieldError("", "unknown value '" + text + "'" + engine::DidYouMean(text, known)).Within(key);
}

// "comment" is free text for designers; anything but a string there is a slip worth reporting.
void CheckComment(const nlohmann::json& j) {
    // Unlike the enumerations, a null is refused here: it is present and not a string, so the
    // message reads "expected a string, got null".
    const auto it = j.find("comment");
    if (it != j.end() && !it->is_string())
        throw AssetFieldError("", std::string("expected a string, got ") + it->type_name()).Within("comment");
}

// Splits on any run of whitespace, so designers may align columns with extra spaces. A blank line
// gives an empty list, which ReadCells reports as an empty row.
std::vector<std::string> SplitCodes(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> codes;
    for (std::string code; in >> code;) codes.push_back(code);
    return codes;
}

// Appends the squares row by row, so the cell at row r, column c lands at r * cols + c; with 9
// columns, row 2, column 3 is entry 21. Call it after maxRows and maxCols were read, as they are
// compared with the real size at the end.
void ReadCells(const nlohmann::json& j, FieldData& field) {
    // The legend has to be complete before the first cell, because ReadCode looks codes up in it.
    LevelCellCodes::Legend legend;
    if (auto it = j.find("legend"); it != j.end()) {
        try {
            legend = LevelCellCodes::ReadLegend(*it);
        } catch (const AssetFieldError& e) {
            throw e.Within("legend");
        }
    }
    // Sizes are checked before any cell is read, so a huge board costs nothing.
    if (const auto it = j.find("cells"); it != j.end() && it->is_array() && it->size() > kMaxSide)
        throw AssetFieldError("", "has " + std::to_string(it->size()) + " rows; 3 to 12 are allowed")
            .Within("cells");
    std::vector<std::string> rows;
    engine::RequiredField(j, "cells", rows);
    if (rows.empty()) throw AssetFieldError("", "no rows").Within("cells");
    std::size_t cols = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::vector<std::string> codes = SplitCodes(rows[r]);
        try {
            // Row 0 sets the width for the rest. With 9 codes in row 0 and 8 in row 1, the fault
            // is at "/cells/1": "row has 8 cells, row 0 has 9".
            if (r == 0) cols = codes.size();
            if (codes.empty()) throw AssetFieldError("", "empty row");
            if (codes.size() > kMaxSide)
                throw AssetFieldError(
                    "", "has " + std::to_string(codes.size()) + " columns; 3 to 12 are allowed");
            if (codes.size() != cols)
                throw AssetFieldError("", "row has " + std::to_string(codes.size()) + " cells, row 0 has " +
                                              std::to_string(cols));
            for (std::size_t c = 0; c < codes.size(); ++c) {
                try {
                    field.levelSquares.push_back(LevelCellCodes::ReadCode(codes[c], legend));
                } catch (const AssetFieldError& e) {
                    // A row is a single JSON string, so no pointer can reach inside it. The column
                    // goes into the message instead, and the new error starts with an empty
                    // pointer.
                    throw AssetFieldError("", "column " + std::to_string(c) + ": " + e.reason());
                }
            }
        } catch (const AssetFieldError& e) {
            // Inner step first, outer step second: row 3 becomes "/cells/3".
            throw e.Within(std::to_string(r)).Within("cells");
        }
    }
    const int rowCount = static_cast<int>(rows.size());
    const int colCount = static_cast<int>(cols);
    // The sizes are optional, and the cells decide. A stated size only serves as a cross-check, so
    // it is compared only when the key is there and not when the field still has its default.
    if (j.contains("maxRows") && field.maxRows != rowCount)
        throw AssetFieldError("", "says " + std::to_string(field.maxRows) + " but cells has " +
                                      std::to_string(rowCount) + " rows")
            .Within("maxRows");
    if (j.contains("maxCols") && field.maxCols != colCount)
        throw AssetFieldError("", "says " + std::to_string(field.maxCols) + " but cells has " +
                                      std::to_string(colCount) + " columns")
            .Within("maxCols");
    field.maxRows = rowCount;
    field.maxCols = colCount;
}

FieldData ParseField(const nlohmann::json& j, int index) {
    RejectUnknownKeys(j, {"subLevel", "maxRows", "maxCols", "noRegenLevel", "row", "bombTimer", "layers",
                          "cells", "legend", "comment"});
    CheckComment(j);
    FieldData field;
    // The place in the list, counted from 1, is the default; LevelValidator later refuses any
    // other number.
    field.subLevel = index + 1;
    engine::Field(j, "subLevel", field.subLevel);
    engine::Field(j, "maxRows", field.maxRows);
    engine::Field(j, "maxCols", field.maxCols);
    engine::Field(j, "noRegenLevel", field.noRegenLevel);
    engine::Field(j, "row", field.row);
    engine::Field(j, "bombTimer", field.bombTimer);
    engine::Field(j, "layers", field.layers);
    ReadCells(j, field);
    // Runs last, when the squares and both sizes are in place.
    field.MarkDefaultEntries();
    return field;
}

TargetLevel ParseTarget(const nlohmann::json& j) {
    // "comment" is not among these keys, so a comment inside a target is refused, unlike one in a
    // level or a field.
    RejectUnknownKeys(j, {"name", "collectingAction", "setCount", "NotFinishUntilMoveOut", "color", "item",
                          "square", "counts", "count"});
    TargetLevel t;
    engine::Field(j, "name", t.name);
    EnumField(j, "collectingAction", t.collectingAction, kCollectingTypesNames);
    EnumField(j, "setCount", t.setCount, kSetCountNames);
    engine::Field(j, "NotFinishUntilMoveOut", t.NotFinishUntilMoveOut);
    engine::Field(j, "color", t.color);
    EnumField(j, "item", t.itemType, Items::kItemsTypesNames);
    EnumField(j, "square", t.squareType, kSquareTypesNames);
    if (j.contains("counts") && j.contains("count"))
        throw AssetFieldError("", "give either count or counts").Within("count");
    engine::Field(j, "counts", t.counts);
    // The short form: "count": 5 gives the same list as "counts": [5].
    if (j.contains("count")) {
        int count = 0;
        engine::Field(j, "count", count);
        t.counts = {count};
    }
    // An unnamed target is called after what it collects: its square first, then its item, then
    // its colour, so a target with only colour 2 becomes "color 2".
    if (t.name.empty()) {
        t.name = t.squareType != SquareTypes::NONE       ? std::string(SquareTypesName(t.squareType))
                 : t.itemType != Items::ItemsTypes::NONE ? std::string(Items::ItemsTypesName(t.itemType))
                                                         : "color " + std::to_string(t.color);
    }
    return t;
}

// T appears only in the return type, so callers must spell it out. `parse` gets the element and
// its index from 0. A missing or null key gives an empty list, and whether that is allowed is left
// to the caller.
template <class T, class Parse>
std::vector<T> ParseList(const nlohmann::json& j, const char* key, Parse parse) {
    std::vector<T> out;
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return out;
    if (!it->is_array()) throw AssetFieldError("", "expected an array").Within(key);
    for (std::size_t i = 0; i < it->size(); ++i) {
        try {
            out.push_back(parse((*it)[i], static_cast<int>(i)));
        } catch (const AssetFieldError& e) {
            throw e.Within(std::to_string(i)).Within(key);
        }
    }
    return out;
}

LevelError FromAssetError(const AssetFieldError& e) {
    return {e.pointer(), e.reason()};
}

}  // namespace

// Throws on malformed input and does not judge whether the level is playable, so go through
// ReadLevel.
LevelData LevelFile::ParseLevel(const nlohmann::json& j) {
    RejectUnknownKeys(j, {"levelNum", "limitType", "limit", "colorLimit", "star1", "star2", "star3",
                          "enableMarmalade", "targets", "fields", "comment"});
    CheckComment(j);
    LevelData level;
    engine::Field(j, "levelNum", level.levelNum);
    EnumField(j, "limitType", level.limitType, kLIMITNames);
    engine::Field(j, "limit", level.limit);
    engine::Field(j, "colorLimit", level.colorLimit);
    engine::Field(j, "star1", level.star1);
    engine::Field(j, "star2", level.star2);
    engine::Field(j, "star3", level.star3);
    engine::Field(j, "enableMarmalade", level.enableMarmalade);
    // Tells an absent key from an empty list: [] passes here and is refused by LevelValidator.
    if (!j.contains("fields")) throw AssetFieldError("", "missing").Within("fields");
    level.fields = ParseList<FieldData>(j, "fields", ParseField);
    level.targetObject.targets =
        ParseList<TargetLevel>(j, "targets", [](const nlohmann::json& t, int) { return ParseTarget(t); });
    // Needs the fields and the targets, so it follows both lists.
    level.InitTargets();
    return level;
}

// `error` is written only on failure; on success it keeps whatever the caller had in it.
std::optional<LevelData> LevelFile::ReadLevel(const nlohmann::json& j, LevelError& error) {
    try {
        LevelData level = ParseLevel(j);
        if (auto problem = LevelValidator::Validate(level)) {
            error = *problem;
            return std::nullopt;
        }
        return level;
    } catch (const AssetFieldError& e) {
        error = FromAssetError(e);
    } catch (const std::exception& e) {
        // Other exceptions, such as type errors of the JSON library, carry no field path, so the
        // pointer stays empty and means the whole file.
        error = {"", AssetFieldError::StripJsonPrefix(e.what())};
    }
    return std::nullopt;
}

// All or nothing: one bad level discards those already read.
std::optional<std::vector<LevelData>> LevelFile::ReadConfigs(const nlohmann::json& j, LevelError& error) {
    // The order matters: on a const json, operator[] with a missing key is undefined, so
    // contains() has to come first.
    if (!j.is_object() || !j.contains("levels") || !j["levels"].is_array()) {
        error = {"/levels", "expected an array of levels"};
        return std::nullopt;
    }
    std::vector<LevelData> levels;
    const auto& list = j["levels"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto level = ReadLevel(list[i], error);
        if (!level) {
            // A fault at "/fields/0/cells/3" in entry 4 becomes "/levels/4/fields/0/cells/3".
            error.pointer = "/levels/" + std::to_string(i) + error.pointer;
            return std::nullopt;
        }
        levels.push_back(std::move(*level));
    }
    return levels;
}

}  // namespace Zestora::Scripts::Level
