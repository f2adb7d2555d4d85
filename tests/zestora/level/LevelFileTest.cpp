/*
 * Reads whole levels from JSON and checks both the data that comes out and the place named when a
 * level is refused. Most tests start from SmallLevel(), spoil one part of it and pass it to
 * ReadLevel(), which returns an empty optional and fills a LevelError with a pointer and a
 * message. The last sweep puts values of many shapes into each leaf of that level to show that odd
 * input ends in a result, not an exception. ReadConfigs() does the same for a list of levels and
 * puts the entry's index into the pointer.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "zestora/level/LevelFile.h"

namespace {

using Zestora::Scripts::Items::ItemsTypes;
using Zestora::Scripts::Level::CollectingTypes;
using Zestora::Scripts::Level::LevelError;
using Zestora::Scripts::Level::LevelFile;
using Zestora::Scripts::Level::LIMIT;
using Zestora::Scripts::Level::SetCount;
using Zestora::Scripts::Level::SquareTypes;
using json = nlohmann::json;

// Returns a fresh copy on each call, so a test may change it freely. The first field marks no
// entries and the second marks its own, partly through the legend, so both ways of finding entries
// are covered.
json SmallLevel() {
    return json::parse(R"({
        "levelNum": 3, "limitType": "TIME", "limit": 60, "colorLimit": 5,
        "star1": 100, "star2": 200, "star3": 300, "enableMarmalade": true,
        "targets": [{"collectingAction": "Destroy", "color": 2, "counts": [4, 6]},
                    {"setCount": "FromLevel", "square": "JellyBlock"}],
        "fields": [
            {"bombTimer": 5, "cells": [". . . .", ". _ _ .", ". .0H . ."]},
            {"noRegenLevel": true, "legend": {"J": {"block": "JellyBlock", "blockLayer": 2, "enter": true}},
             "cells": [".* J .*", ". . .", ". . ."]}
        ]})");
}

TEST(LevelFile, ReadsEveryPartOfALevel) {
    LevelError error;
    const auto level = LevelFile::ReadLevel(SmallLevel(), error);
    // Stops here on failure, as the checks below read through the optional.
    ASSERT_TRUE(level) << error.Describe("small");
    EXPECT_EQ(level->levelNum, 3);
    EXPECT_EQ(level->limitType, LIMIT::TIME);
    EXPECT_EQ(level->Limit(), 60);
    EXPECT_EQ(level->colorLimit, 5);
    EXPECT_EQ(level->star3, 300);
    EXPECT_TRUE(level->enableMarmalade);
    ASSERT_EQ(level->fields.size(), 2u);

    const auto& first = level->fields[0];
    // The JSON gives no subLevel; it follows from the place in the list, starting at 1.
    EXPECT_EQ(first.subLevel, 1);
    // Sizes come from the cells when the file does not state them: three strings of four codes
    // make 3 rows and 4 columns.
    EXPECT_EQ(first.maxRows, 3);
    EXPECT_EQ(first.maxCols, 4);
    EXPECT_EQ(first.bombTimer, 5);
    EXPECT_TRUE(first.GetCell(1, 1)->IsNone());
    EXPECT_EQ(first.GetCell(1, 2)->itemColor, 0);
    EXPECT_EQ(first.GetCell(1, 2)->itemType, ItemsTypes::HORIZONTAL_STRIPED);
    // No entry marked: the top square of every column is one.
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(first.GetCell(c, 0)->isEnterSquare);
    // Entries are filled in for the top row only.
    EXPECT_FALSE(first.GetCell(0, 1)->isEnterSquare);

    const auto& second = level->fields[1];
    EXPECT_EQ(second.subLevel, 2);
    EXPECT_TRUE(second.noRegenLevel);
    EXPECT_EQ(second.GetCell(1, 0)->block, SquareTypes::JellyBlock);
    // The layer comes from the legend entry "J", which stands in the same row as built-in codes.
    EXPECT_EQ(second.GetCell(1, 0)->blockLayer, 2);
    EXPECT_TRUE(second.GetCell(1, 0)->isEnterSquare);
    EXPECT_FALSE(second.GetCell(1, 1)->isEnterSquare);

    ASSERT_EQ(level->TargetCounters.size(), 2u);
    // The counts 4 and 6, one for each field, are added up.
    EXPECT_EQ(level->TargetCounters[0].count, 10);
    EXPECT_EQ(level->TargetCounters[0].collectingAction, CollectingTypes::Destroy);
    EXPECT_EQ(level->TargetCounters[1].targetLevel.setCount, SetCount::FromLevel);
}

// In a merge patch, null removes a key and a list replaces the old list as a whole. A patch with
// one field therefore drops both original fields, while the first target keeps its two counts; the
// fault inside the field has to be reported before any check that compares counts with fields.
TEST(LevelFile, BadInputNamesTheField) {
    const struct {
        const char* what;
        // Equal stars are refused too: star2 becomes 100, the same as star1.
        const char* patch;  // JSON merge patch on the small level
        const char* pointer;
    } cases[] = {
        {"wrong type", R"({"limit": "ten"})", "/limit"},
        {"unknown key", R"({"colourLimit": 4})", "/colourLimit"},
        {"unknown enum", R"({"limitType": "TURNS"})", "/limitType"},
        {"enum number out of range", R"({"limitType": 7})", "/limitType"},
        {"no fields", R"({"fields": null})", "/fields"},
        {"fields not a list", R"({"fields": {}})", "/fields"},
        {"bad cell code", R"({"fields": [{"cells": [". . .", ". q .", ". . ."]}]})", "/fields/0/cells/1"},
        {"ragged rows", R"({"fields": [{"cells": [". . .", ". .", ". . ."]}]})", "/fields/0/cells/1"},
        {"sizes disagree", R"({"fields": [{"maxCols": 4, "cells": [". . .", ". . .", ". . ."]}]})",
         "/fields/0/maxCols"},
        {"no cells", R"({"fields": [{"maxRows": 3}]})", "/fields/0/cells"},
        {"bad target", R"({"targets": [{"collectingAction": "Eat", "count": 3}]})",
         "/targets/0/collectingAction"},
        {"count and counts", R"({"targets": [{"count": 3, "counts": [3]}]})", "/targets/0/count"},
        {"colours", R"({"colorLimit": 7})", "/colorLimit"},
        {"stars not rising", R"({"star2": 100})", "/star2"},
        {"sub-level out of order", R"({"fields": [{"subLevel": 2, "cells": [". . .", ". . .", ". . ."]}]})",
         "/fields/0/subLevel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json level = SmallLevel();
        level.merge_patch(json::parse(c.patch));
        // New for each case, so a pointer from the case before cannot pass for this one.
        LevelError error;
        EXPECT_FALSE(LevelFile::ReadLevel(level, error));
        EXPECT_EQ(error.pointer, c.pointer) << error.message;
        EXPECT_FALSE(error.message.empty());
    }
}

// A board far over the size limit is refused by its sizes before its cells are read.
TEST(LevelFile, HugeBoardsAreRefusedByTheirSizes) {
    json level = SmallLevel();
    level["fields"][0]["cells"] = json(std::vector<std::string>(3000, ". . ."));
    LevelError error;
    EXPECT_FALSE(LevelFile::ReadLevel(level, error));
    EXPECT_EQ(error.pointer, "/fields/0/cells");
    EXPECT_EQ(error.message, "has 3000 rows; 3 to 12 are allowed");

    std::string wide;
    // Each ". " adds one code, and the space left at the end does not count as another column.
    for (int c = 0; c < 3000; ++c) wide += ". ";
    // Three rows are within the limits, so the width is what gets refused, at the first row.
    level["fields"][0]["cells"] = json::array({wide, wide, wide});
    // Reuses the error of the first read, so a refusal has to replace both the old pointer and the
    // old message.
    EXPECT_FALSE(LevelFile::ReadLevel(level, error));
    EXPECT_EQ(error.pointer, "/fields/0/cells/0");
    EXPECT_EQ(error.message, "has 3000 columns; 3 to 12 are allowed");
}

TEST(LevelFile, AnUnknownKeyOrValueSuggestsTheNearestKnownOne) {
    const struct {
        const char* patch;
        // The "cels" case also lacks its cells, yet the misspelt key has to be reported, as that
        // is the more useful hint.
        const char* hint;  // empty: nothing near enough to suggest
    } cases[] = {
        {R"({"colourLimit": 4})", "did you mean 'colorLimit'?"},
        {R"({"limitType": "TIMES"})", "did you mean 'TIME'?"},
        {R"({"fields": [{"cels": [". . .", ". . .", ". . ."]}]})", "did you mean 'cells'?"},
        {R"({"banana": 1})", ""},
    };
    for (const auto& c : cases) {
        json level = SmallLevel();
        level.merge_patch(json::parse(c.patch));
        LevelError error;
        EXPECT_FALSE(LevelFile::ReadLevel(level, error));
        if (*c.hint) {
            EXPECT_NE(error.message.find(c.hint), std::string::npos) << c.patch << ": " << error.message;
        } else {
            EXPECT_EQ(error.message.find("did you mean"), std::string::npos) << error.message;
        }
    }
}

TEST(LevelFile, NotAnObjectIsAnErrorNotACrash) {
    for (const char* text : {"[]", "42", "null", "\"level\""}) {
        LevelError error;
        EXPECT_FALSE(LevelFile::ReadLevel(json::parse(text), error)) << text;
        EXPECT_FALSE(error.message.empty());
    }
}

// Every value of a sound level replaced by values of every other shape: never a crash or an
// escaping exception, and a refusal always says where.
TEST(LevelFile, AnyValueOfAnyShapeIsReadOrRefused) {
    // 4294967299 is 2^32 + 3 and would turn into a harmless 3 if cut to 32 bits; 1e300 does not
    // fit an integer at all, and 2.5 has a fraction to lose.
    const json shapes[] = {nullptr,
                           "text",
                           -1,
                           0,
                           4294967299LL,
                           1e300,
                           2.5,
                           true,
                           json::array(),
                           json::object(),
                           json::array({1, "x", nullptr})};
    const json sound = SmallLevel();
    // flatten() maps the JSON pointer of each leaf to its value. The level has 25 leaves, so with
    // 11 shapes the loops read 275 levels.
    const json flat = sound.flatten();
    int refused = 0;
    for (const auto& [pointer, value] : flat.items()) {
        for (const json& shape : shapes) {
            json level = sound;
            level[json::json_pointer(pointer)] = shape;
            LevelError error;
            // Declared outside the macro, which runs its statement in a block of its own.
            std::optional<Zestora::Scripts::Level::LevelData> read;
            EXPECT_NO_THROW(read = LevelFile::ReadLevel(level, error)) << pointer;
            if (!read) {
                ++refused;
                EXPECT_FALSE(error.message.empty()) << pointer;
            }
        }
    }
    // Guards the sweep itself: with few refusals the checks on the message would hardly run.
    EXPECT_GT(refused, 100);
}

TEST(LevelFile, ConfigsNameTheEntry) {
    json configs = {{"levels", json::array({SmallLevel(), SmallLevel()})}};
    // One bad entry is enough to refuse the whole list.
    configs["levels"][1]["colorLimit"] = 1;
    LevelError error;
    EXPECT_FALSE(LevelFile::ReadConfigs(configs, error));
    EXPECT_EQ(error.pointer, "/levels/1/colorLimit");
    // Three colours are just enough here, as the first target uses colour 2 and colours count from
    // 0. Both entries share levelNum 3, which is accepted.
    configs["levels"][1]["colorLimit"] = 3;
    const auto list = LevelFile::ReadConfigs(configs, error);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 2u);
}

}  // namespace
