/*
 * Builds the board of every shipped level from a fixed seed and checks that it is filled, free of
 * ready matches and reproducible. Build does one level in an engine of its own and returns the
 * board as text, so boards from separate engines can be compared after those engines are gone. The
 * test calls it three times per level, twice with one seed and once with another.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/LoadingManager.h"
#include "zestora/level/Square.h"
#include "zestora/system/combiner/CombineManager.h"

namespace {

using Zestora::Scripts::Items::ItemsTypes;
using Zestora::Scripts::Level::FieldBoard;
using Zestora::Scripts::Level::LevelData;
using Zestora::Scripts::Level::LoadingManager;
using Zestora::Scripts::Level::Square;
using Zestora::Scripts::System::Combiner::CombineManager;

// The colours of a built field, row by row ('_' where no piece is).
std::string Board(const FieldBoard& field) {
    // Colour 3 becomes '3', giving one character per square, so a single differing piece makes two
    // strings unequal.
    std::string out;
    for (const Square* s : field.squaresArray) out += s->item ? static_cast<char>('0' + s->item->color) : '_';
    return out;
}

// Sets sound to false only when the level cannot be loaded; a wrong board is reported through the
// EXPECT lines instead and still returns its text.
std::string Build(int levelNum, std::uint64_t seed, bool& sound) {
    engine::Engine e(engine::EngineOptions{.seed = seed});
    auto level = LoadingManager::LoadForPlay(e.assets(), levelNum);
    if (!level) {
        sound = false;
        return {};
    }
    auto& field = e.activeScene().CreateObject("FieldBoard").AddComponent<FieldBoard>();
    // The field gets a pointer to the local level but its own fieldData value, and both are set
    // before CreateField builds the squares from them.
    field.levelData = &*level;
    field.fieldData = level->GetField();
    field.CreateField();
    for (const Square* s : field.squaresArray) {
        // Checks both directions: a cell that holds a piece must have one, and a hole must stay
        // empty.
        const bool wantsPiece = field.fieldData.GetCell(s->col, s->row)->HoldsPiece();
        EXPECT_EQ(s->item != nullptr, wantsPiece) << "square " << s->col << "," << s->row;
        if (s->item) {
            EXPECT_LT(s->item->color, level->colorLimit);
        }
    }
    CombineManager matches(e.assets(), e.random().game);
    EXPECT_TRUE(matches.GetCombines(field, ItemsTypes::NONE).empty()) << "a match is on the new board";
    return Board(field);
}

TEST(ShippedLevels, EveryLevelBuildsFullWithoutMatchesAndFollowsItsSeed) {
    engine::Engine probe;
    const int last = LoadingManager::GetLastLevelNum(probe.assets());
    ASSERT_GE(last, 20);
    for (int n = 1; n <= last; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        bool sound = true;
        const std::string first = Build(n, 11, sound);
        ASSERT_TRUE(sound);
        EXPECT_EQ(Build(n, 11, sound), first);
        EXPECT_NE(Build(n, 12, sound), first);
    }
}

}  // namespace
