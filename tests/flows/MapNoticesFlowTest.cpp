#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/ui/UiButton.h"
#include "engine/render/ui/UiText.h"
#include "flows/PlayerLaunch.h"
#include "tavorin/popups/MapScreen.h"
#include "zestora/core/InitScript.h"
#include "zestora/items/SwapGesture.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/menus/MenuComplete.h"
#include "zestora/menus/MenuPlay.h"
#include "zestora/system/MenuReference.h"

namespace {

namespace Core = Zestora::Scripts::Core;
namespace Menus = Zestora::Scripts::Menus;
using Core::GameState;
using Core::LevelManager;
using flowtest::PlayerLaunch;
using Tavorin::Scripts::Popups::MapScreen;

constexpr int kSecond = PlayerLaunch::kSecond;

// Where the button of map level `number` is drawn, in screen pixels.
engine::Vector2 LevelOnScreen(engine::Engine& e, int number) {
    const auto* level = Zestora::Scripts::MapScripts::LevelsMap::GetLevel(number);
    const engine::Camera* camera = e.graphics().mainCamera;
    return level && camera ? camera->WorldToScreenPoint(level->transform().position().xy())
                           : engine::Vector2{-1, -1};
}

engine::GameObject* MapObject(const char* path) {
    engine::GameObject* map = LevelManager::THIS ? LevelManager::THIS->levelsMap.get() : nullptr;
    return map ? map->Find(path) : nullptr;
}

std::string TextOf(engine::GameObject* root, const char* path) {
    engine::GameObject* object = root ? root->Find(path) : nullptr;
    auto* text = object ? object->GetComponent<engine::UiText>() : nullptr;
    return text ? text->text : "<none>";
}

bool Showing(const char* path) {
    const engine::GameObject* object = MapObject(path);
    return object && object->activeInHierarchy();
}

bool StartMenuShowing() {
    auto* menus = Zestora::Scripts::System::MenuReference::THIS;
    return menus && menus->MenuPlay && menus->MenuPlay->activeInHierarchy();
}

// The newest popup opened by path on the map, or null.
engine::GameObject* TopPopup() {
    MapScreen* screen = MapScreen::THIS;
    return screen && !screen->CurrentPopups.empty() ? screen->CurrentPopups.back().get() : nullptr;
}

// The player has won level 1 and comes back: on the map, level 2 next, nothing open.
void OnTheMapAfterLevelOne(PlayerLaunch& p) {
    p.WinLevelOneAndStartLevelTwo();
    p.Launch();
    p.engine().RunSeconds(2);
    ASSERT_EQ(PlayerLaunch::State(), GameState::Map);
    if (StartMenuShowing()) Menus::MenuPlay::THIS->CloseClicked();
    p.engine().RunSeconds(1);
    ASSERT_FALSE(StartMenuShowing());
}

TEST(MapNoticesFlow, ATappedLockedLevelSaysItIsLockedAndStartsNothing) {
    PlayerLaunch p;
    OnTheMapAfterLevelOne(p);
    const int lives = Core::InitScript::lifes();
    ASSERT_FALSE(Showing("MapCanvas/LockedNote"));

    p.Tap(LevelOnScreen(p.engine(), 5));
    p.engine().RunSeconds(0.5);
    ASSERT_TRUE(Showing("MapCanvas/LockedNote"));
    engine::GameObject* note = MapObject("MapCanvas/LockedNote");
    EXPECT_EQ(TextOf(note, "Title"), "Level 5 is locked");
    EXPECT_EQ(TextOf(note, "Hint"), "Win the levels before it to open it");
    EXPECT_TRUE(note->Find("Lock/Shackle")) << "with a padlock";
    EXPECT_FALSE(StartMenuShowing());
    EXPECT_EQ(PlayerLaunch::State(), GameState::Map);
    EXPECT_EQ(Core::InitScript::lifes(), lives);
    // It goes away by itself.
    p.engine().RunSeconds(3);
    EXPECT_FALSE(Showing("MapCanvas/LockedNote"));

    // The level right after the one to play tells which level opens it; a tap on the note hides it.
    p.Tap(LevelOnScreen(p.engine(), 3));
    p.engine().RunSeconds(0.5);
    ASSERT_TRUE(Showing("MapCanvas/LockedNote"));
    EXPECT_EQ(TextOf(note, "Title"), "Level 3 is locked");
    EXPECT_EQ(TextOf(note, "Hint"), "Win level 2 to open it");
    note->GetComponent<engine::UiButton>()->onClick.Raise();
    p.engine().RunSeconds(0.5);
    EXPECT_FALSE(Showing("MapCanvas/LockedNote"));

    // An open level still opens its start menu.
    p.Tap(LevelOnScreen(p.engine(), 2));
    p.engine().RunSeconds(1);
    EXPECT_TRUE(StartMenuShowing());
    EXPECT_FALSE(Showing("MapCanvas/LockedNote"));
    EXPECT_EQ(Core::InitScript::lifes(), lives);
}

// The error popup is up: its title names level 2 and its detail the file and what is wrong in it.
void ExpectLevelTwoError() {
    engine::GameObject* popup = TopPopup();
    ASSERT_NE(popup, nullptr) << "the error popup is open";
    EXPECT_EQ(TextOf(popup, "Card/Ribbon/Title"), "Level 2 won't open");
    EXPECT_EQ(TextOf(popup, "Card/Body"), "Its level file cannot be read, so it cannot be played.");
    const std::string detail = TextOf(popup, "Card/Detail");
    EXPECT_NE(detail.find("Level_2.json: malformed JSON"), std::string::npos) << detail;
    EXPECT_FALSE(StartMenuShowing());
    EXPECT_EQ(PlayerLaunch::State(), GameState::Map);
}

TEST(MapNoticesFlow, ADamagedLevelShowsWhyAndLeavesThePlayerOnTheMap) {
    PlayerLaunch p;
    p.WriteLevelText(2, "{\"levelNum\": 2, \"limit\": ");
    p.Launch();
    ASSERT_TRUE(p.UntilPlaying());
    ASSERT_TRUE(
        Zestora::Scripts::Items::SwapGesture::Perform(p.engine(), *LevelManager::THIS->field(), {1, 0, 'D'}));
    ASSERT_TRUE(p.RunUntil(
        [] { return Menus::MenuComplete::THIS && Menus::MenuComplete::THIS->isActiveAndEnabled(); },
        30 * kSecond));
    p.engine().RunSeconds(1);
    const int lives = Core::InitScript::lifes();
    // Back on the map the next level's start menu would open; its file is damaged, so it says so.
    Menus::MenuComplete::THIS->ContinueClicked();
    ASSERT_TRUE(p.RunUntil([] { return TopPopup() != nullptr; }, 20 * kSecond));
    p.engine().RunSeconds(1);
    ExpectLevelTwoError();

    // "Back to map" closes it; a tap on level 2's button shows it again and starts nothing.
    engine::GameObject* ok = TopPopup()->Find("Card/OkBtn");
    ASSERT_NE(ok, nullptr);
    ok->GetComponent<engine::UiButton>()->onClick.Raise();
    p.engine().RunSeconds(1);
    EXPECT_EQ(TopPopup(), nullptr);
    p.Tap(LevelOnScreen(p.engine(), 2));
    p.engine().RunSeconds(1);
    ExpectLevelTwoError();
    EXPECT_EQ(Core::InitScript::lifes(), lives) << "no life spent";

    // The progress is as the win left it.
    engine::Prefs& prefs = p.engine().prefs();
    EXPECT_EQ(prefs.GetInt("next_level", 0), 2);
    EXPECT_GE(prefs.GetInt("Level.001.StarsCount", 0), 1);
    EXPECT_EQ(prefs.GetInt("Level.002.StarsCount", 0), 0);
    EXPECT_EQ(prefs.GetInt("Lifes", -1), lives);
}

}  // namespace
