#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/GameScene.h"
#include "app/StartScene.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "flows/FlowWorld.h"
#include "support/FreshStatics.h"
#include "tavorin/loading/LoadingStartManager.h"
#include "tavorin/popups/MapScreen.h"
#include "zestora/core/CrosssceneData.h"
#include "zestora/core/GUIUtils.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/core/LevelRestart.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/items/Item.h"
#include "zestora/items/SwapGesture.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/map/WaypointsMover.h"
#include "zestora/menus/BuildLevelMenus.h"
#include "zestora/menus/MenuComplete.h"
#include "zestora/menus/MenuFailed.h"
#include "zestora/menus/MenuPlay.h"
#include "zestora/menus/MenuPopup.h"
#include "zestora/menus/PreFailed.h"
#include "zestora/system/DateTimeText.h"
#include "zestora/system/MenuReference.h"
#include "zestora/system/ServerTime.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

namespace Core = Zestora::Scripts::Core;
namespace Map = Zestora::Scripts::MapScripts;
namespace Menus = Zestora::Scripts::Menus;
using Core::GameState;
using Core::LevelManager;

constexpr int kSecond = 60;  // frames

// No match anywhere; moving the piece at column 1, row 0 down lines up three pieces of colour 0.
const std::vector<std::string> kBoard = {".0 .1 .0 .2", ".2 .0 .3 .1", ".3 .2 .1 .3", ".1 .3 .2 .0"};
const Zestora::Scripts::Items::SwapMove kTheMove{1, 0, 'D'};

// The player's launches on one data folder: each launch is a fresh engine (a fresh process) on
// the same preference file, started at the start scene.
class StartupFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("tavorin-startup-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        std::filesystem::copy(engine::Assets::FindDefaultRoot(), root_ / "assets",
                              std::filesystem::copy_options::recursive);
        std::filesystem::remove_all(root_ / "assets" / "Levels");
        // Small fixed boards with one move each. On level 1 the move makes the three pieces of
        // colour 0 the level asks for; on level 2 the same move cannot meet its five.
        nlohmann::json won = flowtest::FlowWorld::Level({kBoard}, 1, 4, 3);
        won["star1"] = 1;
        won["star2"] = 100000;
        won["star3"] = 200000;
        WriteAsset("Levels/Level_1", won);
        WriteAsset("Levels/Level_2", flowtest::FlowWorld::Level({kBoard}, 1, 4, 5));
        WriteAsset("Levels/Level_3",
                   flowtest::FlowWorld::Level({{". . . .", ". . . .", ". . . .", ". . . ."}}, 1));
        WriteAsset("Levels/LevelConfigs", {{"levels", nlohmann::json::array()}});
    }
    void TearDown() override {
        engine_.reset();
        testsupport::FreshStatics::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    void WriteAsset(const std::string& path, const nlohmann::json& content) {
        const std::filesystem::path file = root_ / "assets" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << content.dump(2);
    }
    // What survives between launches is the data folder only.

    void Launch() {
        engine_.reset();
        testsupport::FreshStatics::Reset();
        engine::EngineOptions options;
        options.assetsRoot = root_ / "assets";
        engine_ = std::make_unique<engine::Engine>(options);
        engine_->SetPrefs(engine::Prefs::Open(root_ / "data" / "prefs.sqlite"));
        // The daily reward is taken today, so each way back to the map goes on to the start menu.
        engine_->prefs().SetString(PrefKeys::DateReward,
                                   Zestora::Scripts::System::DateTimeText::Format(
                                       Zestora::Scripts::System::ServerTime::DeviceNow()));
        app::RegisterPlayerLaunch(*engine_);
        // Notes whether the loading panel covers each way back to the map.
        Menus::MenuPopup::loadMapScene = [this, load = Menus::MenuPopup::loadMapScene](engine::Engine& e) {
            panelAtMapLoad.push_back(LoadingPanelShown());
            load(e);
        };
        WithLevelMenus();
        engine_->LoadSceneNow("start");
        ASSERT_TRUE(RunUntil([] { return LevelManager::THIS != nullptr; }, 10 * kSecond));
        LevelManager::THIS->onStateWritten = [this](GameState s) { states.push_back(s); };
        states.clear();
    }
    // The level's framework menus, added to "game" when its builder does not make them itself.
    void WithLevelMenus() {
        engine_->RegisterScene("game", [](engine::Scene& scene) {
            app::BuildGameScene(scene, {});
            if (!Menus::MenuComplete::THIS)
                if (engine::GameObject* canvas = scene.Find("CanvasGlobal"))
                    Menus::BuildLevelMenus(scene.engine(), *canvas);
        });
    }
    bool RunUntil(const std::function<bool()>& condition, int frames) {
        return engine_->RunUntil(condition, frames);
    }
    [[nodiscard]] static GameState State() { return LevelManager::THIS->gameStatus(); }
    [[nodiscard]] engine::GameObject* Canvas() const { return engine_->Find("LoadingCanvasBack"); }
    [[nodiscard]] static bool MenuPlayOpen() {
        auto* menus = Zestora::Scripts::System::MenuReference::THIS;
        return menus && menus->MenuPlay && menus->MenuPlay->activeInHierarchy();
    }
    [[nodiscard]] static bool MapShown() {
        LevelManager* lm = LevelManager::THIS;
        engine::GameObject* map = lm ? lm->levelsMap.get() : nullptr;
        return map && map->activeInHierarchy();
    }
    // Runs until the level is being played, checking every frame that the loading canvas covers
    // the map whenever the map is active.
    void PlayFirstLevelUnderTheCanvas() {
        bool mapSeen = false;
        const bool playing = RunUntil(
            [this, &mapSeen] {
                engine::GameObject* canvas = Canvas();
                if (MapShown() && !(canvas && canvas->activeInHierarchy())) mapSeen = true;
                return State() == GameState::Playing;
            },
            20 * kSecond);
        ASSERT_TRUE(playing);
        EXPECT_FALSE(mapSeen);
    }
    // Plays the board's one move the way a finger does.
    void PlayTheMove() {
        ASSERT_TRUE(RunUntil([] { return State() == GameState::Playing && LevelManager::THIS->field(); },
                             20 * kSecond));
        engine_->RunSeconds(0.5);
        ASSERT_TRUE(
            Zestora::Scripts::Items::SwapGesture::Perform(*engine_, *LevelManager::THIS->field(), kTheMove));
    }
    // Wins level 1 with its move and presses the level-complete popup's button.
    void Win() {
        PlayTheMove();
        ASSERT_TRUE(RunUntil(
            [] { return Menus::MenuComplete::THIS && Menus::MenuComplete::THIS->isActiveAndEnabled(); },
            30 * kSecond));
        EXPECT_EQ(engine_->prefs().GetInt("Level.001.StarsCount"), 1);
        engine_->RunSeconds(1);
        Menus::MenuComplete::THIS->ContinueClicked();
    }
    // Spends level 2's only move without meeting its target, refuses the continue offer and goes
    // back to the map from the failure popup.
    void Lose() {
        PlayTheMove();
        ASSERT_TRUE(
            RunUntil([] { return Menus::PreFailed::THIS && Menus::PreFailed::THIS->isActiveAndEnabled(); },
                     20 * kSecond));
        engine_->RunSeconds(0.5);
        Menus::PreFailed::THIS->GiveUpClicked();
        ASSERT_TRUE(
            RunUntil([] { return Menus::MenuFailed::THIS && Menus::MenuFailed::THIS->isActiveAndEnabled(); },
                     10 * kSecond));
        engine_->RunSeconds(0.5);
        Menus::MenuFailed::THIS->MapClicked();
    }
    [[nodiscard]] static bool LoadingPanelShown() {
        auto* menus = Zestora::Scripts::System::MenuReference::THIS;
        return menus && menus->LoadingPanel && menus->LoadingPanel->activeInHierarchy();
    }
    // Marks the scene in play, so the reloaded one can be told from it.
    void MarkScene() { engine_->activeScene().CreateObject("PlayedScene"); }
    // Waits for the reloaded map scene's controller.
    void BackOnTheMap() {
        ASSERT_TRUE(
            RunUntil([this] { return LevelManager::THIS && !engine_->activeScene().Find("PlayedScene"); },
                     10 * kSecond));
        engine_->RunFrames(1);
        ASSERT_EQ(State(), GameState::Map);
        EXPECT_TRUE(MapShown());
    }

    std::filesystem::path root_;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<GameState> states;
    std::vector<bool> panelAtMapLoad;
};

TEST_F(StartupFlowTest, APlayersFirstLaunchesGoFromLevelOneToTheMap) {
    Launch();
    EXPECT_EQ(engine_->activeScene().name(), "game");
    ASSERT_NE(Canvas(), nullptr);
    EXPECT_TRUE(Canvas()->activeSelf());

    // First launch: straight into level 1, the map never shown, the canvas gone once play begins.
    PlayFirstLevelUnderTheCanvas();
    EXPECT_EQ(std::count(states.begin(), states.end(), GameState::Map), 0);
    EXPECT_EQ(LevelManager::THIS->currentLevel, 1);
    EXPECT_EQ(engine_->prefs().GetInt(PrefKeys::OpenLevel), 1);
    EXPECT_FALSE(Canvas()->activeSelf());

    // A win returns to the map; the marker walks to level 2 and level 2's start menu opens.
    MarkScene();
    Win();
    BackOnTheMap();
    EXPECT_EQ(panelAtMapLoad, std::vector<bool>{true}) << "the loading panel covers the way back";
    Map::LevelsMap* map = Map::LevelsMap::_instance;
    ASSERT_NE(map, nullptr);
    Map::MapLevel* level2 = Map::LevelsMap::GetLevel(2);
    ASSERT_NE(level2, nullptr);
    EXPECT_FALSE(level2->IsLocked);
    EXPECT_TRUE(map->WaypointsMover->IsRunning());
    Map::MapLevel* level1 = Map::LevelsMap::GetLevel(1);
    ASSERT_NE(level1, nullptr);
    const engine::Vector2 from = level1->PathPivot->transform().position().xy();
    const engine::Vector2 to = level2->PathPivot->transform().position().xy();
    EXPECT_LT(engine::Vector2::Distance(map->WaypointsMover->transform().position().xy(), from),
              engine::Vector2::Distance(from, to) / 2)
        << "the walk starts at level 1";
    ASSERT_TRUE(RunUntil([] { return MenuPlayOpen(); }, 10 * kSecond));
    ASSERT_TRUE(RunUntil([map] { return !map->WaypointsMover->IsRunning(); }, 10 * kSecond));
    EXPECT_EQ(map->CharacterLevel.get(), level2);
    EXPECT_EQ(map->WaypointsMover->transform().position().xy(),
              level2->PathPivot->transform().position().xy());
    EXPECT_EQ(engine_->prefs().GetInt(PrefKeys::OpenLevel), 2);
    EXPECT_EQ(engine_->prefs().GetInt(PrefKeys::NextLevel), 2);

    // Level 2 is played and lost: the map comes back with nothing opened.
    Menus::MenuPlay::THIS->PlayClicked();
    ASSERT_TRUE(RunUntil([] { return State() == GameState::Playing; }, 20 * kSecond));
    MarkScene();
    Lose();
    BackOnTheMap();
    EXPECT_EQ(panelAtMapLoad, (std::vector<bool>{true, true}));
    EXPECT_EQ(engine_->prefs().GetInt("Level.002.StarsCount"), 0);
    engine_->RunSeconds(3);
    EXPECT_FALSE(MenuPlayOpen());
    EXPECT_FALSE(Tavorin::Scripts::Popups::MapScreen::THIS->HasOpenPopup());
    EXPECT_FALSE(Map::LevelsMap::_instance->WaypointsMover->IsRunning());

    // The next launch lands on the map, the canvas hidden as soon as the scene is ready.
    Launch();
    engine_->RunFrames(2);
    EXPECT_EQ(State(), GameState::Map);
    EXPECT_TRUE(MapShown());
    ASSERT_NE(Canvas(), nullptr);
    EXPECT_FALSE(Canvas()->activeSelf());
    EXPECT_EQ(Map::LevelsMap::GetLastestReachedLevel(), 2);
}

}  // namespace
