/*
 * Checks single pieces on tiny boards: how a type change picks the enabled kind component, how a
 * pending type is applied, and what colour drawing, hiding, a colour bomb and a time bomb do. Most
 * tests use the fixture's engine and drive the piece directly, without a played swap; the logging
 * test makes its own engine because it needs other assets. Effects that take time are checked
 * after running frames or seconds.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../level/BoardFixture.h"
#include "engine/log/Log.h"
#include "support/FreshStatics.h"
#include "zestora/items/ItemKind.h"
#include "zestora/items/ItemMulticolor.h"
#include "zestora/items/ItemSimple.h"
#include "zestora/items/ItemStriped.h"
#include "zestora/items/itemTimeBomb.h"
#include "zestora/level/LevelData.h"

namespace {

using namespace board_test;
using Zestora::Scripts::Core::LevelManager;
using Zestora::Scripts::Items::ItemKind;
using Zestora::Scripts::Items::itemTimeBomb;

class ItemTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the engine and its objects are gone before this
    // guard ends.
    testsupport::FreshStatics fresh_;
    engine::Engine e;
};

TEST_F(ItemTest, OnlyTheKindOfTheCurrentTypeIsEnabled) {
    FieldBoard& field = MakeBoard(e, {".0 .1"});
    Item& item = *field.GetSquare(0, 0)->item;
    ASSERT_NE(item.GetKind(), nullptr);
    EXPECT_NE(dynamic_cast<Zestora::Scripts::Items::ItemSimple*>(item.GetKind()), nullptr);
    item.SetType(ItemsTypes::VERTICAL_STRIPED);
    EXPECT_NE(dynamic_cast<Zestora::Scripts::Items::ItemStriped*>(item.GetKind()), nullptr);
    // GetKind alone would not show a previous kind left switched on, so the enabled components are
    // counted as well.
    int enabled = 0;
    for (ItemKind* k : item.gameObject().GetComponents<ItemKind>()) enabled += k->enabled() ? 1 : 0;
    EXPECT_EQ(enabled, 1);
    item.SetType(ItemsTypes::NONE);
    EXPECT_NE(dynamic_cast<Zestora::Scripts::Items::ItemSimple*>(item.GetKind()), nullptr);
}

TEST_F(ItemTest, ChangeTypeTurnsThePieceIntoItsNextType) {
    FieldBoard& field = MakeBoard(e, {".0 .1"});
    Item& item = *field.GetSquare(0, 0)->item;
    int calls = 0;
    item.ChangeType([&](Item*) { ++calls; });  // no next type: nothing happens
    EXPECT_EQ(calls, 0);
    // The pending type is enough to stop the piece counting as simple, before ChangeType has
    // applied it.
    item.NextType(ItemsTypes::PACKAGE);
    EXPECT_FALSE(item.IsSimple());
    Item* seen = nullptr;
    item.ChangeType([&](Item* changed) { seen = changed; }, true, false);
    e.RunFrames(1);
    EXPECT_EQ(seen, &item);
    EXPECT_EQ(item.currentType, ItemsTypes::PACKAGE);
    EXPECT_EQ(item.nextType, ItemsTypes::NONE);
    EXPECT_TRUE(item.dontDestroyForThisCombine);
}

TEST_F(ItemTest, NextTypeLogsWhenTheDebugSettingAsks) {
    // The process id keeps test processes running side by side out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("tavorin-item-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Configs");
    std::ofstream(root / "Configs" / "DebugSettings.json") << R"({"BonusCombinesShowLog": true})";
    // The asset root is given at construction, so the settings file has to be on disk before this
    // engine is made.
    engine::Engine local(engine::EngineOptions{.assetsRoot = root});
    FieldBoard& field = MakeBoard(local, {".0 .1"});
    Item& item = *field.GetSquare(1, 0)->item;
    engine::LogCapture log;
    item.NextType(ItemsTypes::MULTICOLOR);
    EXPECT_TRUE(log.Contains("set next MULTICOLOR " + std::to_string(item.instanceID)));
    std::filesystem::remove_all(root);
}

TEST_F(ItemTest, GenColorDrawsFromTheLevelColours) {
    FieldBoard& field = MakeBoard(e, {".0 .1 .2"});
    Zestora::Scripts::Level::LevelData level;
    level.colorLimit = 3;
    field.levelData = &level;
    Item& item = *field.GetSquare(0, 0)->item;
    std::set<int> seen;
    // With three colours drawn evenly, the odds of missing one in 200 draws are negligible; the
    // exact set also rules out a colour of 3 or more.
    for (int i = 0; i < 200; ++i) {
        item.GenColor();
        seen.insert(item.color);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(ItemTest, HideDeactivatesThePiece) {
    FieldBoard& field = MakeBoard(e, {".0 .1"});
    Item& item = *field.GetSquare(0, 0)->item;
    item.Hide(true);
    EXPECT_FALSE(item.gameObject().activeSelf());
    item.Hide(false);
    EXPECT_TRUE(item.gameObject().activeSelf());
}

TEST_F(ItemTest, ColourBombClearsTheColourOfTheOtherPiece) {
    FieldBoard& field = MakeBoard(e, {".M .2 .1", ".2 .0 .2"});
    Item& bomb = *field.GetSquare(0, 0)->item;
    bomb.Check(&bomb, field.GetSquare(1, 0)->item);
    e.RunSeconds(2);
    std::vector<int> left;
    for (Item* i : field.GetItems()) left.push_back(i->color);
    // The three pieces of colour 2 and the bomb are gone and nothing refills the board. GetItems
    // goes row by row, so 1 from (2,0) comes before 0 from (1,1).
    EXPECT_EQ(left, (std::vector<int>{1, 0}));
}

TEST_F(ItemTest, TimeBombCountsDownAtEveryTurnEndNeverBelowZero) {
    FieldBoard& field = MakeBoard(e, {".0T .1"});
    auto* bomb = field.GetSquare(0, 0)->item->gameObject().GetComponent<itemTimeBomb>();
    ASSERT_NE(bomb, nullptr);
    bomb->timer = bomb->startTimer = 2;
    // Starting at 2, the third turn end finds the timer already at 0 and must leave it there.
    for (int expected : {1, 0, 0}) {
        LevelManager::OnTurnEnd.Raise();
        EXPECT_EQ(bomb->timer, expected);
        EXPECT_EQ(bomb->timerLabel, std::to_string(expected));
    }
    field.GetSquare(0, 0)->item->SetType(ItemsTypes::NONE);  // no longer a bomb: unsubscribed
    // A value above zero is needed here: a bomb still subscribed would go to 4, whereas one left
    // at 0 would look the same either way.
    bomb->timer = 5;
    LevelManager::OnTurnEnd.Raise();
    EXPECT_EQ(bomb->timer, 5);
}

}  // namespace
