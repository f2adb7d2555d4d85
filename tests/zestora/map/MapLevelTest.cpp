/*
 * Checks what a map button displays and how it answers the pointer. Stars and chest data go in
 * before Build(), because the buttons read them during the map's first refresh; the display tests
 * then look at which child objects are active. The tap tests send pointer events through the
 * engine's input, run a frame after each, and listen to LevelsMap::LevelSelected for the result.
 */
#include "engine/log/Log.h"
#include "zestora/map/MapFixture.h"
#include "zestora/map/MapLevel.h"
#include "zestora/system/MenuReference.h"

namespace map_test {
namespace {

using Map::LevelsMap;

class MapLevelTest : public MapFixture {
protected:
    // Puts a chest configuration into the asset store under the name the map loads, with an empty
    // reward list for each level. Call it before Build().
    void ChestsAt(std::initializer_list<int> levels) {
        nlohmann::json list = nlohmann::json::array();
        for (int level : levels) list.push_back({{"level", level}, {"rewards", nlohmann::json::array()}});
        Engine().assets().Preload("ConfigAssets/LevelChestConfig", {{"levelChestList", list}});
    }
    // The screen point of a button under the main camera.
    engine::Vector2 ScreenOf(int number) {
        return Engine().graphics().mainCamera->WorldToScreenPoint(
            buttons[static_cast<std::size_t>(number - 1)]->transform().position().xy());
    }
    // Down and up fall in separate frames, so the button sees a press and then a release.
    void Tap(engine::Vector2 at) {
        Engine().input().PointerDown(at);
        Engine().RunFrames(1);
        Engine().input().PointerUp(at);
        Engine().RunFrames(1);
    }
};

TEST_F(MapLevelTest, StarsShowTheirCountInBothDisplayTypes) {
    Build(1);
    Map::MapLevel& level = *buttons[0];
    // With n = 2, Star1 and Star2 are on and Star3 is off, while the solid display has only
    // SolidStars2 on. The separate stars add up; the solid pictures replace one another.
    for (int n = 0; n <= 3; ++n) {
        SCOPED_TRACE(n);
        level.UpdateStars(n);
        EXPECT_EQ(Shown(level.Star1), n > 0);
        EXPECT_EQ(Shown(level.Star2), n > 1);
        EXPECT_EQ(Shown(level.Star3), n > 2);
        const Map::MapLevel::ObjectRef* solid[] = {&level.SolidStars0, &level.SolidStars1, &level.SolidStars2,
                                                   &level.SolidStars3};
        for (int k = 0; k <= 3; ++k) EXPECT_EQ(Shown(*solid[k]), k == n);
    }
    level.UpdateStarsType(Map::StarsType::Solid);
    EXPECT_FALSE(Shown(level.StarsHoster));
    EXPECT_TRUE(Shown(level.SolidStarsHoster));
}

TEST_F(MapLevelTest, ALockedLevelShowsNoStarsWhateverIsStored) {
    Stars(2, 3);  // level 3 is open, level 2 is locked (level 1 has none)
    Build(3);
    EXPECT_TRUE(buttons[1]->IsLocked);
    // The lock changes only the display: the stored count of 3 is still reported, while the button
    // draws itself as if it had none.
    EXPECT_EQ(buttons[1]->StarsCount, 3);
    EXPECT_FALSE(Shown(buttons[1]->Star1));
    EXPECT_TRUE(Shown(buttons[1]->SolidStars0));
}

TEST_F(MapLevelTest, TheChestMarkerShowsOnLockedChestLevelsOnly) {
    ChestsAt({10, 15});
    // No stars are stored, so levels 10 and 15 are both locked here and may show their markers.
    // Level 12, at index 11, has no chest and serves as the counterexample.
    Build(16);
    Engine().RunFrames(1);
    EXPECT_TRUE(Shown(buttons[14]->boxSpriteRender));
    EXPECT_EQ(buttons[14]->BoxPicture(), 2);
    EXPECT_TRUE(Shown(buttons[14]->box2));
    EXPECT_FALSE(Shown(buttons[14]->box1));
    EXPECT_EQ(buttons[9]->BoxPicture(), 1);
    EXPECT_FALSE(Shown(buttons[11]->boxSpriteRender));
    // One star on each level from 1 to 14 opens level 15, and the refresh then takes its marker
    // away.
    for (int n = 1; n <= 14; ++n) Stars(n, 1);
    LevelsMap::UpdateMapLevels();
    EXPECT_FALSE(buttons[14]->IsLocked);
    EXPECT_FALSE(Shown(buttons[14]->boxSpriteRender));
}

TEST_F(MapLevelTest, AMissingChestConfigurationIsLoggedAndShowsNoMarker) {
    // Content without a chest configuration at all (the shipped content has one).
    const std::filesystem::path bare = std::filesystem::temp_directory_path() / "tavorin-map-no-chests";
    std::filesystem::create_directories(bare);
    UseAssetsRoot(bare);
    // The capture has to exist before Build(), since the message is logged while the map is being
    // built.
    engine::LogCapture log;
    Build(12);
    EXPECT_TRUE(log.Contains("LevelConfig == null"));
    EXPECT_FALSE(Shown(buttons[9]->boxSpriteRender));
}

TEST_F(MapLevelTest, OneIdleEffectAtATimeStretchedOnTheButton) {
    Build(3);
    // Both effects are requested before a frame runs. The second request must remove the first
    // effect, which leaves a single one, under level 3.
    buttons[1]->SetEffect();
    buttons[2]->SetEffect();
    Engine().RunFrames(1);
    ASSERT_EQ(IdleEffects(), 1);
    engine::GameObject* effect = nullptr;
    Engine().activeScene().ForEachObject([&effect](engine::GameObject& o) {
        if (o.tag() == Map::MapLevel::kIdleEffectTag) effect = &o;
    });
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().parent(), &buttons[2]->transform());
    // Only the width is stretched; height and depth keep a scale of 1.
    EXPECT_EQ(effect->transform().localScale(), (engine::Vector3{1.24f, 1, 1}));
    EXPECT_EQ(effect->transform().position(), buttons[2]->transform().position());
}

TEST_F(MapLevelTest, ATapOnAnOpenButtonSelectsItsLevelAndScalesWhilePressed) {
    Stars(1, 1);
    Build(3);
    camera->SetPosition(PointOf(1));
    // With its component switched off, the map camera can't move the view between the press and
    // the release, so the screen point worked out below stays on the button.
    camera->enabled(false);
    Engine().RunFrames(1);
    // The handler writes to this local vector, so the subscription must not outlive the test.
    std::vector<int> selected;
    auto sub = LevelsMap::LevelSelected.Subscribe(
        [&selected](LevelsMap*, const Map::LevelReachedEventArgs& args) { selected.push_back(args.Number); });
    const engine::Vector2 at = ScreenOf(2);
    Engine().input().PointerDown(at);
    Engine().RunFrames(1);
    // The button shrinks while it is held and returns to full size on release, when the selection
    // has also been made.
    EXPECT_FLOAT_EQ(buttons[1]->transform().localScale().x, 0.95f);
    Engine().input().PointerUp(at);
    Engine().RunFrames(1);
    EXPECT_EQ(selected, std::vector<int>{2});
    EXPECT_FLOAT_EQ(buttons[1]->transform().localScale().x, 1.0f);
}

TEST_F(MapLevelTest, ATapWhileAMenuIsShowingDoesNothing) {
    // One star on level 1 opens level 2, the button tapped below.
    Stars(1, 1);
    engine::GameObject& menus = Engine().activeScene().CreateObject("CanvasGlobal");
    auto& registry = menus.AddComponent<Zestora::Scripts::System::MenuReference>();
    engine::GameObject& menuPlay = Engine().activeScene().CreateObject("MenuPlay", &menus.transform());
    registry.MenuPlay = menuPlay.handle();
    Build(3);
    camera->enabled(false);
    Engine().RunFrames(1);
    menuPlay.SetActive(true);
    int selected = 0;
    auto sub = LevelsMap::LevelSelected.Subscribe(
        [&selected](LevelsMap*, const Map::LevelReachedEventArgs&) { ++selected; });
    Tap(ScreenOf(2));
    EXPECT_EQ(selected, 0);
    // The same tap is repeated with the menu hidden. It now selects the level, which proves that
    // the first tap was stopped by the menu and did not simply miss the button.
    menuPlay.SetActive(false);
    Tap(ScreenOf(2));
    EXPECT_EQ(selected, 1);
}

TEST_F(MapLevelTest, APressThatDragsTheMapIsNoTap) {
    Stars(1, 1);
    Build(3);
    // The map stays still under the pointer, so the missing selection can only come from the
    // distance the pointer travels: 60 pixels, from 30 on one side of the button's centre to 30 on
    // the other.
    camera->enabled(false);
    Engine().RunFrames(1);
    int selected = 0;
    auto sub = LevelsMap::LevelSelected.Subscribe(
        [&selected](LevelsMap*, const Map::LevelReachedEventArgs&) { ++selected; });
    const engine::Vector2 at = ScreenOf(2);
    // Down and up both on the button, but the finger travelled across it in between.
    Engine().input().PointerDown(at + engine::Vector2{0, 30});
    Engine().RunFrames(1);
    Engine().input().PointerMove(at - engine::Vector2{0, 30});
    Engine().RunFrames(1);
    Engine().input().PointerUp(at - engine::Vector2{0, 30});
    Engine().RunFrames(1);
    EXPECT_EQ(selected, 0);
}

}  // namespace
}  // namespace map_test
