// A desktop player's input on the real scenes: tap-tap swaps, the wheel on the map, Escape, and
// the question before a way out of a level that loses its life.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/CloseGuard.h"
#include "engine/render/RenderBackend.h"
#include "flows/PlayerLaunch.h"
#include "tavorin/popups/MapScreen.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/items/TapSwap.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/map/MapCamera.h"
#include "zestora/menus/LeaveConfirm.h"
#include "zestora/menus/MenuComplete.h"
#include "zestora/menus/MenuPause.h"
#include "zestora/system/MenuReference.h"

namespace {

namespace Core = Zestora::Scripts::Core;
namespace Menus = Zestora::Scripts::Menus;
using Core::GameState;
using Core::LevelManager;
using flowtest::PlayerLaunch;
using Zestora::Scripts::Items::TapSwap;
constexpr int kSecond = PlayerLaunch::kSecond;

Zestora::Scripts::Items::Item* PieceAt(int col, int row) {
    return LevelManager::THIS->field()->GetSquare(col, row, false)->item;
}

// With TAVORIN_SCREENS_DIR set, the picture of this moment is kept there (for a person to look at).
void KeepPicture(engine::Engine& e, const char* file) {
    const char* dir = std::getenv("TAVORIN_SCREENS_DIR");
    if (!dir) return;
    e.input().Resize({540, 960});
    e.graphics().SetBackend(engine::MakeOffscreenBackend(540, 960));
    e.RunFrames(2);
    (void)e.graphics().backend()->SavePng(std::filesystem::path(dir) / file);
    e.graphics().SetBackend(nullptr);
}

[[nodiscard]] bool Showing(const engine::Component* menu) {
    return menu && menu->gameObject().activeInHierarchy();
}

TEST(PlayerInputFlow, TapAPieceThenItsNeighbourSwapsThem) {
    PlayerLaunch p;
    p.Launch();
    ASSERT_TRUE(p.UntilPlaying());
    ASSERT_NE(TapSwap::THIS, nullptr) << "the level scene carries the tap swap";
    auto* first = PieceAt(1, 0);

    // A first tap picks the piece and marks it; a tap on it again drops the pick.
    p.Tap(p.PieceOnScreen(1, 0));
    EXPECT_EQ(TapSwap::THIS->picked(), first);
    ASSERT_NE(TapSwap::THIS->mark(), nullptr);
    EXPECT_TRUE(TapSwap::THIS->mark()->activeSelf());
    EXPECT_EQ(TapSwap::THIS->mark()->transform().position().xy(), first->transform().position().xy());
    KeepPicture(p.engine(), "tap-picked.png");
    p.Tap(p.PieceOnScreen(1, 0));
    EXPECT_EQ(TapSwap::THIS->picked(), nullptr);
    EXPECT_FALSE(TapSwap::THIS->mark()->activeSelf());

    // A piece two squares away moves the pick; nothing is swapped.
    p.Tap(p.PieceOnScreen(3, 0));
    EXPECT_EQ(TapSwap::THIS->picked(), PieceAt(3, 0));
    p.Tap(p.PieceOnScreen(1, 0));
    EXPECT_EQ(TapSwap::THIS->picked(), first) << "not a neighbour of (3,0): the pick moves";
    EXPECT_EQ(LevelManager::THIS->MoveID(), 0);

    // Its neighbour below: the two swap, the line of three forms and the level is won.
    p.Tap(p.PieceOnScreen(1, 1));
    EXPECT_EQ(TapSwap::THIS->picked(), nullptr);
    EXPECT_FALSE(TapSwap::THIS->mark()->activeSelf());
    ASSERT_TRUE(p.RunUntil([&] { return LevelManager::THIS->MoveID() == 1; }, 5 * kSecond))
        << "one move made";
    EXPECT_TRUE(p.RunUntil(
        [] { return Menus::MenuComplete::THIS && Menus::MenuComplete::THIS->isActiveAndEnabled(); },
        30 * kSecond));
}

TEST(PlayerInputFlow, EscapeOpensThePauseMenuAndResumes) {
    PlayerLaunch p;
    p.Launch();
    ASSERT_TRUE(p.UntilPlaying());
    p.PressKey(engine::Key::Escape);
    p.engine().RunSeconds(0.5);
    EXPECT_TRUE(Showing(Menus::MenuPause::THIS));
    EXPECT_EQ(PlayerLaunch::State(), GameState::Pause);
    p.PressKey(engine::Key::Escape);
    p.engine().RunSeconds(0.5);
    EXPECT_FALSE(Showing(Menus::MenuPause::THIS));
    EXPECT_EQ(PlayerLaunch::State(), GameState::Playing);
}

TEST(PlayerInputFlow, EscapeClosesTheStartMenuAndTheWheelScrollsTheMap) {
    PlayerLaunch p;
    p.WinLevelOneAndStartLevelTwo();
    // Next launch: on the map, level 2's start menu opened from its button.
    p.Launch();
    p.engine().RunSeconds(2);
    ASSERT_EQ(PlayerLaunch::State(), GameState::Map);
    auto* camera = Zestora::Scripts::MapScripts::LevelsMap::_instance->MapCamera.get();
    ASSERT_NE(camera, nullptr);
    const float before = camera->transform().position().y;
    p.engine().input().Wheel(3);
    p.engine().RunFrames(2);
    const float up = camera->transform().position().y;
    EXPECT_GT(up, before) << "the wheel turned up scrolls the map up";
    p.engine().input().Wheel(-3);
    p.engine().RunFrames(2);
    EXPECT_NEAR(camera->transform().position().y, before, 1e-3) << "and back down by the same amount";

    auto* menus = Zestora::Scripts::System::MenuReference::THIS;
    menus->MenuPlay->SetActive(true);
    p.engine().RunSeconds(0.5);
    p.PressKey(engine::Key::Escape);
    p.engine().RunSeconds(0.5);
    EXPECT_FALSE(menus->MenuPlay->activeInHierarchy()) << "Escape pressed the start menu's close button";
    EXPECT_EQ(PlayerLaunch::State(), GameState::Map);

    // A popup opened by path (the settings) closes the same way.
    auto* screen = Tavorin::Scripts::Popups::MapScreen::THIS;
    ASSERT_NE(screen, nullptr);
    screen->SettingOnClick();
    p.engine().RunSeconds(0.5);
    ASSERT_TRUE(screen->HasOpenPopup());
    p.PressKey(engine::Key::Escape);
    p.engine().RunSeconds(1);
    EXPECT_FALSE(screen->HasOpenPopup());
    EXPECT_EQ(PlayerLaunch::State(), GameState::Map);
}

TEST(PlayerInputFlow, BackToMapAsksFirstWhenItCostsALife) {
    PlayerLaunch p;
    p.WinLevelOneAndStartLevelTwo();
    const int lives = Core::InitScript::lifes();
    p.PressKey(engine::Key::Escape);
    p.engine().RunSeconds(0.5);
    ASSERT_TRUE(Showing(Menus::MenuPause::THIS));

    // "Map": the question comes first; Escape keeps the level, the pause menu still open.
    Menus::MenuPause::THIS->MapClicked();
    p.engine().RunSeconds(0.5);
    ASSERT_TRUE(Menus::LeaveConfirm::IsOpen());
    EXPECT_TRUE(Menus::LeaveConfirm::LeavingCostsALife());
    KeepPicture(p.engine(), "leave-level.png");
    p.PressKey(engine::Key::Escape);
    p.engine().RunSeconds(0.5);
    EXPECT_FALSE(Menus::LeaveConfirm::IsOpen());
    EXPECT_TRUE(Showing(Menus::MenuPause::THIS));
    EXPECT_EQ(PlayerLaunch::State(), GameState::Pause);

    // "Map" again and "Leave": back on the map, the life gone.
    Menus::MenuPause::THIS->MapClicked();
    p.engine().RunSeconds(0.5);
    ASSERT_TRUE(Menus::LeaveConfirm::IsOpen());
    Menus::LeaveConfirm::THIS->LeaveClicked();
    ASSERT_TRUE(p.RunUntil([] { return PlayerLaunch::State() == GameState::Map; }, 10 * kSecond));
    EXPECT_EQ(Core::InitScript::lifes(), lives);
    EXPECT_FALSE(Menus::LeaveConfirm::LeavingCostsALife());
}

TEST(PlayerInputFlow, ClosingTheWindowInALevelAsksFirst) {
    PlayerLaunch p;
    p.WinLevelOneAndStartLevelTwo();
    p.engine().input().RequestQuit();
    p.engine().RunFrames(1);
    ASSERT_TRUE(p.engine().input().quitRequested());
    EXPECT_TRUE(app::AskBeforeClosing(p.engine())) << "the window stays open";
    EXPECT_FALSE(p.engine().input().quitRequested());
    p.engine().RunSeconds(0.5);
    ASSERT_TRUE(Menus::LeaveConfirm::IsOpen());
    EXPECT_EQ(PlayerLaunch::State(), GameState::Pause) << "the level holds while the question shows";

    // "Stay" goes back to the level as it was.
    Menus::LeaveConfirm::THIS->StayClicked();
    p.engine().RunSeconds(0.5);
    EXPECT_EQ(PlayerLaunch::State(), GameState::Playing);
    EXPECT_FALSE(p.engine().app().quitRequested());

    // Asked again, "Leave" closes the game.
    EXPECT_TRUE(app::AskBeforeClosing(p.engine()));
    p.engine().RunSeconds(0.5);
    Menus::LeaveConfirm::THIS->LeaveClicked();
    p.engine().RunSeconds(0.5);
    EXPECT_TRUE(p.engine().app().quitRequested());
}

TEST(PlayerInputFlow, TheFreeFirstPlayClosesWithoutAQuestion) {
    PlayerLaunch p;
    p.Launch();
    ASSERT_TRUE(p.UntilPlaying());
    EXPECT_FALSE(Menus::LeaveConfirm::LeavingCostsALife()) << "level 1's first play spent no life";
    EXPECT_FALSE(app::AskBeforeClosing(p.engine()));
    EXPECT_FALSE(Menus::LeaveConfirm::IsOpen());
}

}  // namespace
