/*
 * Tests the level map: which levels are open, where the player's marker stands, and which events a
 * selection or a win raises. Progress is stored as stars per level, and a level's lock depends on
 * the stars of the one before it. Most tests therefore store stars, and the win flag where needed,
 * before Build creates the map. Building may start the marker walking, after which the tests run
 * frames and compare positions, events and log lines. Buttons are indexed from 0, so level n is
 * buttons[n - 1].
 */
#include "engine/log/Log.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/map/MapFixture.h"

namespace map_test {
namespace {

using Map::LevelsMap;

class LevelsMapTest : public MapFixture {};

TEST_F(LevelsMapTest, NewPlayerHasOnlyLevelOneOpenAndStandsThere) {
    Build();
    EXPECT_FALSE(LevelsMap::IsLevelLocked(1));
    EXPECT_TRUE(LevelsMap::IsLevelLocked(2));
    EXPECT_EQ(LevelsMap::GetLastestReachedLevel(), 1);
    // A player without any stars still gets 1 here, not 0.
    EXPECT_EQ(LevelsMap::GetLastLevelNum(), 1);
    EXPECT_EQ(MarkerAt(), PointOf(1));
    EXPECT_EQ(LevelsMap::_instance->CharacterLevel.get(), buttons[0]);
    EXPECT_TRUE(Shown(buttons[1]->Lock));
    EXPECT_FALSE(Shown(buttons[0]->Lock));
}

TEST_F(LevelsMapTest, ALevelOpensOnlyWhenTheOneBeforeHasStars) {
    struct Case {
        int level;
        bool locked;
    };
    // Gives levels 1 to 6 the stars 2, 3, 1, 2, 3, 1, so each has at least one and level 7 is
    // open.
    for (int n = 1; n <= 6; ++n) Stars(n, 1 + n % 3);
    Stars(8, 3);  // level 7 was never won: level 8 stays locked whatever it holds
    Build();
    for (const Case c :
         {Case{1, false}, Case{6, false}, Case{7, false}, Case{8, true}, Case{9, false}, Case{10, true}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(LevelsMap::IsLevelLocked(c.level), c.locked);
        EXPECT_EQ(buttons[static_cast<std::size_t>(c.level - 1)]->IsLocked, c.locked);
    }
    // Level 9 is open by level 8's stars, so it is the highest open button.
    EXPECT_EQ(LevelsMap::GetLastestReachedLevel(), 9);
    // Level 8 is the highest one with stars, which puts this one below the highest open level.
    EXPECT_EQ(LevelsMap::GetLastLevelNum(), 8);
}

TEST_F(LevelsMapTest, AfterAFirstWinTheMarkerWalksToTheNewLevel) {
    for (int n = 1; n <= 5; ++n) Stars(n, 1);
    // Has to be set before Build, because the marker is already walking when Build returns.
    CrosssceneData::win = true;
    int reached = 0;
    auto sub = LevelsMap::OnLevelReached.Subscribe([&reached] { ++reached; });
    LevelsMap& map = Build();
    std::vector<int> reachedNumbers;
    // This event belongs to the map instance, so it can be subscribed to only after Build. That is
    // still in time, since the arrival comes frames later.
    auto levelSub =
        map.LevelReached.Subscribe([&reachedNumbers](LevelsMap*, const Map::LevelReachedEventArgs& args) {
            reachedNumbers.push_back(args.Number);
        });
    // The walk starts at level 5, the one just won, although level 6 is already open.
    EXPECT_EQ(MarkerAt(), PointOf(5));
    EXPECT_EQ(map.CharacterLevel.get(), buttons[4]);
    ASSERT_TRUE(marker->IsRunning());
    // Two frames are enough for the marker to leave its point but not to arrive, so no arrival may
    // have been raised yet.
    Engine().RunFrames(2);
    EXPECT_NE(MarkerAt(), PointOf(5));
    EXPECT_EQ(reached, 0);
    ASSERT_TRUE(Engine().RunUntil([this] { return !marker->IsRunning(); }, 600));
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(reachedNumbers, std::vector<int>{6});
    EXPECT_EQ(MarkerAt(), PointOf(6));
    EXPECT_EQ(map.CharacterLevel.get(), buttons[5]);
    EXPECT_EQ(IdleEffects(), 1);
}

TEST_F(LevelsMapTest, TheWalkShowsOncePerWin) {
    for (int n = 1; n <= 3; ++n) Stars(n, 1);
    CrosssceneData::win = true;
    LevelsMap& map = Build();
    ASSERT_TRUE(marker->IsRunning());
    ASSERT_TRUE(Engine().RunUntil([this] { return !marker->IsRunning(); }, 600));
    // Switching the map off and on must not replay the walk for the same win; the marker stays at
    // level 4.
    map.gameObject().SetActive(false);
    map.gameObject().SetActive(true);
    EXPECT_FALSE(marker->IsRunning());
    EXPECT_EQ(MarkerAt(), PointOf(4));
}

TEST_F(LevelsMapTest, WithoutAWinTheMarkerIsPlacedQuietly) {
    // Same stars as in the walking test but without the win flag: the marker stands at level 6
    // straight away, and 30 frames pass without an arrival event.
    for (int n = 1; n <= 5; ++n) Stars(n, 1);
    int reached = 0;
    auto sub = LevelsMap::OnLevelReached.Subscribe([&reached] { ++reached; });
    Build();
    EXPECT_FALSE(marker->IsRunning());
    EXPECT_EQ(MarkerAt(), PointOf(6));
    Engine().RunFrames(30);
    EXPECT_EQ(reached, 0);
    // The camera is centred on the marker.
    EXPECT_EQ(camera->transform().position().xy(), camera->Clamped(PointOf(6)));
}

TEST_F(LevelsMapTest, ATapOnALockedLevelRaisesNothingAndTheMarkerStays) {
    Build(10, Map::TranslationType::Walk, false);
    int selected = 0;
    auto sub = LevelsMap::LevelSelected.Subscribe(
        [&selected](LevelsMap*, const Map::LevelReachedEventArgs&) { ++selected; });
    engine::LogCapture log;
    // With no stars stored only level 1 is open. The selection itself is logged, then refused, so
    // both lines appear but no event is raised.
    LevelsMap::OnLevelSelected(9, false);
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(log.Contains("OnLevelSelected number:9"));
    EXPECT_TRUE(log.Contains("Can't go to locked level number 9."));
    EXPECT_FALSE(marker->IsRunning());
    EXPECT_EQ(MarkerAt(), PointOf(1));
}

TEST_F(LevelsMapTest, TeleportingToALockedLevelIsRefused) {
    Build(10, Map::TranslationType::Teleportation, false);
    engine::LogCapture log;
    // The teleporting map words its refusal as "jump", where the walking one says "go".
    LevelsMap::OnLevelSelected(4, false);
    EXPECT_TRUE(log.Contains("Can't jump to locked level number 4."));
    EXPECT_EQ(MarkerAt(), PointOf(1));
}

TEST_F(LevelsMapTest, SelectingAnOpenLevelRaisesTheEventAndWithConfirmationLeavesTheMarker) {
    Stars(1, 2);
    Stars(2, 1);
    Build();
    std::vector<int> selected;
    auto sub = LevelsMap::LevelSelected.Subscribe(
        [&selected](LevelsMap* sender, const Map::LevelReachedEventArgs& args) {
            EXPECT_EQ(sender, LevelsMap::_instance);
            selected.push_back(args.Number);
        });
    // Stars on levels 1 and 2 open level 3, where the marker stands after Build. Selecting level 2
    // reports 2 to the listener and leaves the marker at 3.
    LevelsMap::OnLevelSelected(2, false);
    EXPECT_EQ(selected, std::vector<int>{2});
    EXPECT_EQ(MarkerAt(), PointOf(3));
    EXPECT_FALSE(marker->IsRunning());
}

TEST_F(LevelsMapTest, FastStartRaisesTheArrivalWithoutMovingTheMarker) {
    Stars(1, 1);
    Stars(2, 1);
    LevelsMap& map = Build();
    int reached = 0;
    auto sub = LevelsMap::OnLevelReached.Subscribe([&reached] { ++reached; });
    // With the second argument true the arrival is raised within the call, as no frame runs before
    // the check. CharacterLevel changes to level 2 while the marker stays at level 3, so the two
    // can differ.
    LevelsMap::OnLevelSelected(2, true);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(map.CharacterLevel.get(), buttons[1]);
    EXPECT_EQ(MarkerAt(), PointOf(3));
}

TEST_F(LevelsMapTest, CompleteLevelKeepsTheBestStarsAndRefusesBadInput) {
    Stars(1, 2);
    Build();
    engine::LogCapture log;
    // Only level 1 has stars, so level 2 is open and level 5 is locked.
    LevelsMap::CompleteLevel(5);
    EXPECT_TRUE(log.Contains("Can't complete locked level 5."));
    // Level 2 is open, so it is the star count that is refused: 4 is too many, while 3 is accepted
    // below.
    LevelsMap::CompleteLevel(2, 4);
    EXPECT_TRUE(log.Contains("Can't complete level 2. Invalid stars count 4."));
    // A worse result is not written over the stored 2 stars.
    LevelsMap::CompleteLevel(1, 1);
    EXPECT_EQ(Engine().prefs().GetInt("Level.001.StarsCount"), 2);
    LevelsMap::CompleteLevel(2, 3);
    EXPECT_EQ(Engine().prefs().GetInt("Level.002.StarsCount"), 3);
    // Completing level 2 unlocks the button of level 3 at once, without rebuilding the map.
    EXPECT_FALSE(buttons[2]->IsLocked);
}

TEST_F(LevelsMapTest, ButtonsAreOrderedByNumberWhateverTheirSceneOrder) {
    engine::Scene& scene = Engine().activeScene();
    engine::GameObject& root = scene.CreateObject("Map");
    // Creates the buttons out of order and before the LevelsMap is added, so the sorted result has
    // to come from their numbers.
    for (int n : {3, 1, 2}) Button(root, n);
    root.AddComponent<LevelsMap>();
    std::vector<int> numbers;
    for (Map::MapLevel* level : LevelsMap::GetMapLevels()) numbers.push_back(level->Number);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(LevelsMap::GetLevel(2)->Number, 2);
    EXPECT_EQ(LevelsMap::GetLevel(7), nullptr);
}

TEST(StoredMapProgressManager, StarsLiveUnderThePaddedLevelKey) {
    engine::Engine engine;
    Map::StoredMapProgressManager progress;
    // Reading before Bind gives 0 instead of failing.
    EXPECT_EQ(progress.LoadLevelStarsCount(3), 0);
    progress.Bind(&engine.prefs());
    progress.SaveLevelStarsCount(7, 2);
    EXPECT_EQ(engine.prefs().GetInt("Level.007.StarsCount"), 2);
    EXPECT_EQ(progress.LoadLevelStarsCount(7), 2);
    // Numbers are padded to three digits, so 7 becomes 007 and 123 stays as it is.
    EXPECT_EQ(Map::StoredMapProgressManager::LevelKey(123), "Level.123.StarsCount");
    // Clearing removes the key itself instead of storing a zero.
    progress.ClearLevelProgress(7);
    EXPECT_FALSE(engine.prefs().HasKey("Level.007.StarsCount"));
}

}  // namespace
}  // namespace map_test
