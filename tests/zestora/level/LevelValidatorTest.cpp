/*
 * Checks the rules that a level must meet as a whole, on LevelData built in memory instead of read
 * from JSON. Sound() gives a level that passes; each case changes a copy of it and calls
 * Validate(), which returns an empty optional for a good level or an error with the pointer of the
 * faulty field. The refused cases and the accepted ones belong together: several differ only in
 * whether the wanted piece or block can be found on the board.
 */
#include <gtest/gtest.h>

#include <functional>

#include "BoardFixture.h"
#include "LevelDataTestAccess.h"
#include "zestora/level/LevelData.h"
#include "zestora/level/LevelValidator.h"

namespace {

using board_test::FieldFromCodes;
using Zestora::Scripts::Items::ItemsTypes;
using Zestora::Scripts::Level::CollectingTypes;
using Zestora::Scripts::Level::LevelData;
using Zestora::Scripts::Level::LevelDataTestAccess;
using Zestora::Scripts::Level::LevelValidator;
using Zestora::Scripts::Level::SetCount;
using Zestora::Scripts::Level::SquareTypes;
using Zestora::Scripts::Level::TargetLevel;

// The cases rely on details of this level: a single 4 by 4 field, a hole at (1,1), a fixed piece
// of colour 0 at (2,2), jelly along the bottom row, and one target of ten pieces of colour 0.
// Other squares leave their colour open. Changing any of these can make a case fail for another
// reason than the one it names.
LevelData Sound() {
    LevelData level;
    level.levelNum = 1;
    LevelDataTestAccess::SetLimit(level, 20);
    // Colours run from 0 to 3, so the cases that use colour 4 are just one too high.
    level.colorLimit = 4;
    level.star1 = 100;
    level.star2 = 200;
    level.star3 = 300;
    level.fields.push_back(FieldFromCodes({". . . .", ". _ . .", ". . .0 .", "j j j j"}));
    TargetLevel red;
    red.color = 0;
    red.counts = {10};
    level.targetObject.targets.push_back(red);
    return level;
}

TEST(LevelValidator, ASoundLevelPasses) {
    EXPECT_FALSE(LevelValidator::Validate(Sound()));
}

TEST(LevelValidator, NamesTheFirstProblem) {
    const struct {
        const char* what;
        std::function<void(LevelData&)> spoil;
        // A fault in a square is reported by its row in the cells list, so the piece at (2,2)
        // gives /fields/0/cells/2. A fault in the board's size points at the list itself.
        const char* pointer;
    } cases[] = {
        {"one colour", [](LevelData& l) { l.colorLimit = 1; }, "/colorLimit"},
        {"seven colours", [](LevelData& l) { l.colorLimit = 7; }, "/colorLimit"},
        {"no moves", [](LevelData& l) { LevelDataTestAccess::SetLimit(l, 0); }, "/limit"},
        {"star 2 not above star 1", [](LevelData& l) { l.star2 = 100; }, "/star2"},
        {"star 3 below star 2", [](LevelData& l) { l.star3 = 150; }, "/star3"},
        {"no star 1", [](LevelData& l) { l.star1 = 0; }, "/star1"},
        {"no field", [](LevelData& l) { l.fields.clear(); }, "/fields"},
        {"too narrow",
         [](LevelData& l) {
             // Three rows are allowed, so only the width of two is at fault.
             l.fields[0] = FieldFromCodes({". .", ". .", ". ."});
         },
         "/fields/0/cells"},
        {"too tall",
         [](LevelData& l) { l.fields[0] = FieldFromCodes(std::vector<std::string>(13, ". . .")); },
         "/fields/0/cells"},
        {"cell list too short", [](LevelData& l) { l.fields[0].levelSquares.pop_back(); }, "/fields/0/cells"},
        {"fixed colour beyond the colours", [](LevelData& l) { l.fields[0].GetCell(2, 2)->itemColor = 4; },
         "/fields/0/cells/2"},
        {"square no entry feeds",
         [](LevelData& l) {
             l.fields[0].GetCell(1, 2)->direction = {1, 0};  // falls sideways, so (1,3) gets nothing
         },
         "/fields/0/cells/3"},
        {"wall cuts a column",
         [](LevelData& l) {
             // The wall is on the lower side of (3,1), so the first square cut off is (3,2), and
             // row 2 is named.
             l.fields[0].GetCell(3, 1)->walls.push_back({0, -1});
         },
         "/fields/0/cells/2"},
        {"no target", [](LevelData& l) { l.targetObject.targets.clear(); }, "/targets"},
        {"target colour beyond the colours", [](LevelData& l) { l.targetObject.targets[0].color = 4; },
         "/targets/0/color"},
        {"nothing to collect", [](LevelData& l) { l.targetObject.targets[0].counts = {0}; },
         "/targets/0/counts"},
        {"negative count", [](LevelData& l) { l.targetObject.targets[0].counts = {-3}; },
         "/targets/0/counts/0"},
        {"more counts than fields",
         [](LevelData& l) {
             // There is one field, so a second count has no field to belong to.
             l.targetObject.targets[0].counts = {3, 3};
         },
         "/targets/0/counts"},
        {"a block that is not there",
         [](LevelData& l) { l.targetObject.targets[0].squareType = SquareTypes::SolidBlock; },
         "/targets/0/square"},
        {"ingredients never placed",
         [](LevelData& l) {
             // ReachBottom by itself is refused under the same pointer, as a later case shows; the
             // item is set as well so that the missing ingredient is what fails here.
             l.targetObject.targets[0].collectingAction = CollectingTypes::ReachBottom;
             l.targetObject.targets[0].itemType = ItemsTypes::INGREDIENT;
         },
         "/targets/0/item"},
        {"flying pieces on a level without them",
         [](LevelData& l) { l.targetObject.targets[0].itemType = ItemsTypes::MARMALADE; }, "/targets/0/item"},
        {"ReachBottom of colour pieces",
         [](LevelData& l) { l.targetObject.targets[0].collectingAction = CollectingTypes::ReachBottom; },
         "/targets/0/item"},
        {"Destroy an unbreakable block",
         [](LevelData& l) {
             // The block is put on the board first. Otherwise the target would be refused because
             // the block is absent, under the same pointer, and the case would prove nothing about
             // breaking it.
             l.fields[0].GetCell(0, 3)->block = SquareTypes::UndestrBlock;
             l.targetObject.targets[0].squareType = SquareTypes::UndestrBlock;
         },
         "/targets/0/square"},
        {"Clear a bottle source",
         [](LevelData& l) {
             // Placed for the same reason: the block must be present for its combination with
             // Clear to be what is refused.
             l.fields[0].GetCell(0, 3)->block = SquareTypes::ShuiPingZi;
             l.targetObject.targets[0].collectingAction = CollectingTypes::Clear;
             l.targetObject.targets[0].squareType = SquareTypes::ShuiPingZi;
         },
         "/targets/0/square"},
        {"counted from the level with no wrapped piece on it",
         [](LevelData& l) {
             // The amount is to be taken from the board, and no square there holds a PACKAGE.
             l.targetObject.targets[0].setCount = SetCount::FromLevel;
             l.targetObject.targets[0].itemType = ItemsTypes::PACKAGE;
         },
         "/targets/0/setCount"},
        {"counted from the level, a colour no fixed piece has and no random piece",
         [](LevelData& l) {
             // Each square has a fixed colour from 1 to 3, so neither a fixed nor a random piece
             // can supply the target's colour 0.
             l.fields[0] = FieldFromCodes({".3 .1 .2", ".1 .2 .1", ".2 .1 .2"});
             l.targetObject.targets[0].setCount = SetCount::FromLevel;
         },
         "/targets/0/setCount"},
        {"Clear without a block",
         [](LevelData& l) { l.targetObject.targets[0].collectingAction = CollectingTypes::Clear; },
         "/targets/0/square"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelData level = Sound();
        c.spoil(level);
        const auto error = LevelValidator::Validate(level);
        // Stops the test if a spoiled level is accepted, since the next check reads through the
        // optional.
        ASSERT_TRUE(error);
        EXPECT_EQ(error->pointer, c.pointer) << error->message;
    }
}

// Keeps the rules from growing too strict: these targets resemble refused ones, but the level can
// supply what they ask for.
TEST(LevelValidator, TargetsThatCanExistPass) {
    const struct {
        const char* what;
        std::function<void(LevelData&)> change;
    } cases[] = {
        {"jelly on the board",
         [](LevelData& l) { l.targetObject.targets[0].squareType = SquareTypes::JellyBlock; }},
        {"striped pieces are made by matches",
         [](LevelData& l) { l.targetObject.targets[0].itemType = ItemsTypes::VERTICAL_STRIPED; }},
        {"flying pieces when enabled",
         [](LevelData& l) {
             // The flag is the whole difference from the refused case with the same item.
             l.enableMarmalade = true;
             l.targetObject.targets[0].itemType = ItemsTypes::MARMALADE;
         }},
        {"placed ingredients",
         [](LevelData& l) {
             l.fields[0].GetCell(0, 0)->itemType = ItemsTypes::INGREDIENT;
             l.targetObject.targets[0].collectingAction = CollectingTypes::ReachBottom;
             l.targetObject.targets[0].itemType = ItemsTypes::INGREDIENT;
             // Drops the colour 0 that Sound() gave the target, so it asks for the ingredient
             // alone.
             l.targetObject.targets[0].color = -1;
         }},
        {"counted from the level: a placed wrapped piece",
         [](LevelData& l) {
             // One placed piece is enough for counting from the level, and the counts are cleared
             // because the board now gives the amount.
             l.fields[0].GetCell(1, 0)->itemType = ItemsTypes::PACKAGE;
             l.targetObject.targets[0].itemType = ItemsTypes::PACKAGE;
             l.targetObject.targets[0].setCount = SetCount::FromLevel;
             l.targetObject.targets[0].counts.clear();
         }},
        {"counted from the level",
         [](LevelData& l) {
             // Passes because the board has a fixed piece of colour 0 and squares whose colour is
             // still open.
             l.targetObject.targets[0].setCount = SetCount::FromLevel;
             l.targetObject.targets[0].counts.clear();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelData level = Sound();
        c.change(level);
        const auto error = LevelValidator::Validate(level);
        // The message is built only when the check fails, so the empty optional of a good level is
        // not read.
        EXPECT_FALSE(error) << error->pointer << ": " << error->message;
    }
}

}  // namespace
