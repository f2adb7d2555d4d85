/*
 * Runs the real game for flow tests on a private temporary copy of the assets, with generated
 * boards in place of the shipped levels. The constructor builds that folder. Launch then replaces
 * the engine but reopens the same preferences file, so progress carries from one launch to the
 * next. The input helpers drive the engine a frame at a time. The waiting helpers run it until
 * LevelManager or a menu reaches the wanted state, within a frame limit.
 */
#include "flows/PlayerLaunch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "app/StartScene.h"
#include "flows/FlowWorld.h"
#include "support/FreshStatics.h"
#include "tavorin/loading/LoadingStartManager.h"
#include "zestora/core/CrosssceneData.h"
#include "zestora/core/GUIUtils.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelRestart.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/items/Item.h"
#include "zestora/items/SwapGesture.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/menus/MenuComplete.h"
#include "zestora/menus/MenuPlay.h"
#include "zestora/menus/MenuPopup.h"
#include "zestora/system/DateTimeText.h"
#include "zestora/system/MenuReference.h"
#include "zestora/system/ServerTime.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace flowtest {
namespace {

namespace Core = Zestora::Scripts::Core;
namespace Menus = Zestora::Scripts::Menus;
using Core::GameState;
using Core::LevelManager;

// Each string is a row and each entry a column. Swapping (1,0) with (1,1) turns row 0 from 0 1 0 2
// into 0 0 0 2, the line of three that the tests count on. Changing a cell here can break that
// move or add a match before it.
const std::vector<std::string> kBoard = {".0 .1 .0 .2", ".2 .0 .3 .1", ".3 .2 .1 .3", ".1 .3 .2 .0"};

}  // namespace

// The process id keeps parallel test processes apart, and the counter keeps objects within one
// process apart. The folder is cleared first because a process id can come round again.
PlayerLaunch::PlayerLaunch() {
    static int counter = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("tavorin-player-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    std::filesystem::copy(engine::Assets::FindDefaultRoot(), root_ / "assets",
                          std::filesystem::copy_options::recursive);
    // The copied levels go entirely, so just the boards written below can be loaded.
    std::filesystem::remove_all(root_ / "assets" / "Levels");
    nlohmann::json won = FlowWorld::Level({kBoard}, 1, 4, 3);
    won["star1"] = 1;
    WriteAsset("Levels/Level_1", won);
    WriteAsset("Levels/Level_2", FlowWorld::Level({kBoard}, 5, 4, 5));
    // More levels make a map taller than the view, to scroll.
    for (int level = 3; level <= 20; ++level)
        WriteAsset("Levels/Level_" + std::to_string(level), FlowWorld::Level({kBoard}, 5, 4, 5));
    WriteAsset("Levels/LevelConfigs", {{"levels", nlohmann::json::array()}});
}

// The engine goes first, since its preferences file lies under the folder being deleted. The error
// code overload keeps a failed delete from throwing out of the destructor.
PlayerLaunch::~PlayerLaunch() {
    engine_.reset();
    testsupport::FreshStatics::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

// The path is relative to the assets folder and has no extension; ".json" is added here. Parent
// folders are made on demand, which Levels needs after its removal in the constructor.
void PlayerLaunch::WriteAsset(const std::string& path, const nlohmann::json& content) {
    const std::filesystem::path file = root_ / "assets" / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << content.dump(2);
}

void PlayerLaunch::WriteLevelText(int level, const std::string& text) {
    std::ofstream(root_ / "assets" / "Levels" / ("Level_" + std::to_string(level) + ".json")) << text;
}

// The old engine is destroyed before the statics are reset and the new one is built, so two never
// overlap. A failed ASSERT returns from this method alone, and the caller carries on.
void PlayerLaunch::Launch() {
    engine_.reset();
    testsupport::FreshStatics::Reset();
    engine::EngineOptions options;
    options.assetsRoot = root_ / "assets";
    engine_ = std::make_unique<engine::Engine>(options);
    engine_->SetPrefs(engine::Prefs::Open(root_ / "data" / "prefs.sqlite"));
    // Today's daily reward already taken, so the map entry goes straight on.
    if (!engine_->prefs().HasKey(PrefKeys::DateReward))
        engine_->prefs().SetString(PrefKeys::DateReward,
                                   Zestora::Scripts::System::DateTimeText::Format(
                                       Zestora::Scripts::System::ServerTime::DeviceNow()));
    app::RegisterPlayerLaunch(*engine_);
    engine_->LoadSceneNow("start");
    ASSERT_TRUE(RunUntil([] { return LevelManager::THIS != nullptr; }, 10 * kSecond));
}

GameState PlayerLaunch::State() {
    return LevelManager::GetGameStatus();
}

// Needs a built field and a piece on that square, so call it after UntilPlaying. The point is
// where the piece is now; ask again once pieces have moved.
engine::Vector2 PlayerLaunch::PieceOnScreen(int col, int row) {
    const Zestora::Scripts::Level::Square* square = LevelManager::THIS->field()->GetSquare(col, row, false);
    return Zestora::Scripts::Items::SwapGesture::ToScreen(*engine_, square->item->transform().position());
}

// The frame between press and release lets the game see them as two separate events.
void PlayerLaunch::Tap(engine::Vector2 at) {
    engine_->input().PointerDown(at);
    engine_->RunFrames(1);
    engine_->input().PointerUp(at);
    engine_->RunFrames(1);
}

void PlayerLaunch::PressKey(engine::Key key) {
    engine_->input().KeyDown(key);
    engine_->RunFrames(1);
    engine_->input().KeyUp(key);
    engine_->RunFrames(1);
}

// Playing alone is not enough, because callers read the field straight away. The extra half second
// also runs after a timeout, but the result is the one taken before it.
bool PlayerLaunch::UntilPlaying() {
    const bool playing =
        RunUntil([] { return State() == GameState::Playing && LevelManager::THIS->field(); }, 30 * kSecond);
    engine_->RunSeconds(0.5);
    return playing;
}

void PlayerLaunch::WinLevelOneAndStartLevelTwo() {
    Launch();
    ASSERT_TRUE(UntilPlaying());
    ASSERT_TRUE(
        Zestora::Scripts::Items::SwapGesture::Perform(*engine_, *LevelManager::THIS->field(), {1, 0, 'D'}));
    ASSERT_TRUE(
        RunUntil([] { return Menus::MenuComplete::THIS && Menus::MenuComplete::THIS->isActiveAndEnabled(); },
                 30 * kSecond));
    engine_->RunSeconds(1);
    Menus::MenuComplete::THIS->ContinueClicked();
    // The menu object and MenuPlay::THIS must both be there, because PlayClicked is called through
    // the latter.
    ASSERT_TRUE(RunUntil(
        [] {
            auto* menus = Zestora::Scripts::System::MenuReference::THIS;
            return menus && menus->MenuPlay && menus->MenuPlay->activeInHierarchy() && Menus::MenuPlay::THIS;
        },
        20 * kSecond));
    engine_->RunSeconds(1);
    Menus::MenuPlay::THIS->PlayClicked();
    ASSERT_TRUE(UntilPlaying());
}

}  // namespace flowtest
