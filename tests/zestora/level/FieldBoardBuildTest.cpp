/*
 * Covers how a field is filled with pieces: fixed cells are kept as written, and random cells are
 * drawn from the seed without forming a match. It also covers rebuilding, renewing simple pieces
 * and the state written when a build ends. The tests build through a world with its own engine,
 * read the colours as a string and run the game's match finder over the result as an independent
 * check.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardDynFixture.h"
#include "engine/log/Log.h"
#include "zestora/system/combiner/CombineManager.h"

namespace {

using namespace board_dyn_test;
using Zestora::Scripts::Core::GameState;
using Zestora::Scripts::System::Combiner::CombineManager;

bool AnyMatch(DynWorld& w, const FieldBoard& field) {
    CombineManager finder(w.e.assets(), w.e.random().game);
    const auto combines = finder.GetCombines(field);
    // An entry without items does not count as a match, so a non-empty list alone proves nothing.
    return std::any_of(combines.begin(), combines.end(), [](const auto& c) { return !c.items.empty(); });
}

TEST(FieldBoardBuild, FixedLayoutIsLaidExactly) {
    DynWorld w;
    FieldBoard& field = w.Build({".0 .1 _ .2H", ".3 .M .0 .1", "_ .2 .3P .4"});
    std::string colours = Colours(field);
    // Four columns and a slash make five characters per row, so index 6 is row 1, column 1.
    // Masking it lets the rest be compared exactly.
    colours[6] = 'x';  // the colour bomb's colour is drawn
    EXPECT_EQ(colours, "01_2/3x01/_234/");
    EXPECT_EQ(field.GetSquare(3, 0)->item->currentType, ItemsTypes::HORIZONTAL_STRIPED);
    EXPECT_EQ(field.GetSquare(2, 2)->item->currentType, ItemsTypes::PACKAGE);
    EXPECT_EQ(field.GetSquare(1, 1)->item->currentType, ItemsTypes::MULTICOLOR);
    EXPECT_EQ(field.GetSquare(2, 0)->item, nullptr);
    // Twelve cells less the two holes.
    EXPECT_EQ(field.GetItems().size(), 10u);
    for (const Item* item : field.GetItems()) {
        // Square and piece must refer to each other; checking from the piece's side catches a link
        // set in one direction.
        EXPECT_EQ(item->square->item, item);
        EXPECT_EQ(item->transform().position(), item->square->transform().position());
        EXPECT_FALSE(item->falling);
    }
    EXPECT_NE(field.gameObject().GetComponent<FieldGravity>(), nullptr);
}

TEST(FieldBoardBuild, SameSeedSameBoardAndNoInitialMatch) {
    for (int colors : {3, 4, 6}) {
        SCOPED_TRACE(colors);
        // Separate engines, so the seed is the one thing that differs: a and b must agree, c must
        // not.
        DynWorld a(42), b(42), c(43);
        const std::string boardA = Colours(a.Build(Rows(9, 9), colors));
        EXPECT_EQ(boardA, Colours(b.Build(Rows(9, 9), colors)));
        EXPECT_NE(boardA, Colours(c.Build(Rows(9, 9), colors)));
        // A dash would mean a square left without a piece.
        EXPECT_EQ(boardA.find('-'), std::string::npos);
        for (char ch : boardA) EXPECT_TRUE(ch == '/' || (ch >= '0' && ch < '0' + colors)) << ch;
        EXPECT_FALSE(AnyMatch(a, *a.e.activeScene().Find("FieldBoard")->GetComponent<FieldBoard>()));
    }
}

TEST(FieldBoardBuild, RandomPiecesAvoidRunsWithFixedOnesAndHolesBreakRuns) {
    // Two fixed 0s with a random cell after them on every row; the random one may never be 0.
    // Across the hole the row is split, so "0 0 _ 0" is no run.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        // With three colours a single draw could miss the forbidden one by luck, hence twenty
        // seeds.
        DynWorld w(seed);
        // The rows put random cells beside, on both sides of, and between fixed ones. In row 2, a
        // 2 drawn at column 1 would join the fixed 2s at columns 0, 2 and 3 into a run of four.
        FieldBoard& field = w.Build({".0 .0 . _ .0", ". .1 .1 . .", ".2 . .2 .2 ."}, 3);
        EXPECT_NE(field.GetSquare(2, 0)->item->color, 0);
        EXPECT_FALSE(AnyMatch(w, field)) << Colours(field);
    }
}

TEST(FieldBoardBuild, MatchOfFixedPiecesStaysAndIsLogged) {
    // The capture must exist before the build, because the message is logged while the field is
    // being created.
    engine::LogCapture log;
    DynWorld w;
    FieldBoard& field = w.Build({".1 .1 .1", ". . ."});
    EXPECT_EQ(Colours(field).substr(0, 3), "111");
    EXPECT_TRUE(log.Contains("CreateField: a match of fixed pieces stays at column 0, row 0"));
}

TEST(FieldBoardBuild, EndsWithWaitForPopupOncePerField) {
    DynWorld w;
    auto& object = w.e.activeScene().CreateObject("Controller");
    auto& controller = object.AddComponent<LevelManager>();
    std::vector<GameState> written;
    controller.onStateWritten = [&](GameState s) { written.push_back(s); };
    w.Build(Rows(3, 3));
    w.Build(Rows(2, 4));
    // Comparing the whole list also shows that building writes no other state.
    EXPECT_EQ(written, (std::vector<GameState>{GameState::WaitForPopup, GameState::WaitForPopup}));
}

TEST(FieldBoardBuild, RebuildReplacesPieces) {
    DynWorld w;
    FieldBoard& field = w.Build(Rows(3, 3));
    field.CreateField();
    w.e.RunFrames(1);
    // Counting children of the object, inactive ones included, would reveal pieces of the first
    // build that were merely detached from their squares. The frame before it lets their
    // destruction finish.
    EXPECT_EQ(field.gameObject().GetComponentsInChildren<Item>(true).size(), 9u);
    EXPECT_EQ(field.GetItems().size(), 9u);
}

TEST(FieldBoardBuild, RegenItemsRenewsSimplePiecesOnly) {
    DynWorld w;
    FieldBoard& field = w.Build({". . .", ". .3V .", ". . ."}, 4);
    Item* striped = field.GetSquare(1, 1)->item;
    // Old pieces are compared by address alone and not read, since renewal may have destroyed
    // them.
    const std::vector<Item*> before = field.GetItems();
    field.RegenItems(false);
    EXPECT_EQ(field.GetSquare(1, 1)->item, striped);
    int renewed = 0;
    for (Item* item : field.GetItems())
        if (std::find(before.begin(), before.end(), item) == before.end()) ++renewed;
    // Nine squares less the striped piece, which stays.
    EXPECT_EQ(renewed, 8);
    EXPECT_FALSE(AnyMatch(w, field));

    field.RegenItems(true);
    EXPECT_TRUE(field.GetSquare(0, 0)->item->falling) << "renewed pieces drop in";
    // Dropped pieces start away from their squares, so positions can be compared once gravity is
    // at rest.
    ASSERT_TRUE(RunUntilStill(w.e, field));
    for (const Item* item : field.GetItems())
        EXPECT_EQ(item->transform().position(), item->square->transform().position());
}

}  // namespace
