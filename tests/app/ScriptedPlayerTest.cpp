// Scripts of steps: how they are written, and played headless on the virtual clock through the
// same steps the window plays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/GameScene.h"
#include "app/HeadlessLevel.h"
#include "app/ScriptedPlayer.h"
#include "app/StartScene.h"
#include "engine/Engine.h"
#include "flows/FlowWorld.h"
#include "support/FreshStatics.h"
#include "tavorin/loading/LoadingStartManager.h"
#include "zestora/core/LevelManager.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/menus/MenuPopup.h"
#include "zestora/system/DateTimeText.h"
#include "zestora/system/ServerTime.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

using app::ScriptStep;
using Kind = ScriptStep::Kind;

TEST(ScriptSteps, ParsesEveryKindOfStep) {
    std::string error;
    const auto steps =
        app::ParseScript(" press Level_1 ;press MenuPlay/Panel/Play; wait 1.5;wait Pause; 3,4,D; ?; ", error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 6u);
    EXPECT_EQ((*steps)[0].kind, Kind::Press);
    EXPECT_EQ((*steps)[0].name, "Level_1");
    EXPECT_EQ((*steps)[1].name, "MenuPlay/Panel/Play");
    EXPECT_EQ((*steps)[2].kind, Kind::WaitSeconds);
    EXPECT_DOUBLE_EQ((*steps)[2].seconds, 1.5);
    EXPECT_EQ((*steps)[3].kind, Kind::WaitFor);
    EXPECT_EQ((*steps)[3].name, "Pause");
    EXPECT_EQ((*steps)[4].kind, Kind::Swap);
    ASSERT_TRUE((*steps)[4].move);
    EXPECT_EQ((*steps)[4].move->Text(), "3,4,D");
    EXPECT_EQ((*steps)[5].kind, Kind::Swap);
    EXPECT_FALSE((*steps)[5].move) << "? leaves the swap to the move finder";
    std::vector<std::string> texts;
    for (const ScriptStep& step : *steps) texts.push_back(step.Text());
    EXPECT_EQ(texts, (std::vector<std::string>{"press Level_1", "press MenuPlay/Panel/Play", "wait 1.5",
                                               "wait Pause", "3,4,D", "?"}));
}

TEST(ScriptSteps, ABadStepIsNamedWithItsNumber) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (const Case& c : {Case{"?; 1,2,X", "step 2: '1,2,X' is not a step"},
                          Case{"tap Play", "step 1: 'tap Play' is not a step"},
                          Case{"press", "step 1: 'press' names nothing to press"},
                          Case{"?; ; wait  ", "step 2: 'wait' names nothing to wait for"},
                          Case{"wait -1", "step 1: 'wait -1' waits -1 s; a wait lasts 0 to 3600 s"},
                          Case{"wait 99999", "step 1: 'wait 99999' waits 99999 s"},
                          Case{"wait inf", "step 1: 'wait inf' waits inf s"},
                          Case{"Press Play", "step 1: 'Press Play' is not a step"}}) {
        std::string error;
        EXPECT_FALSE(app::ParseScript(c.script, error)) << c.script;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.script << ": " << error;
    }
}

TEST(ScriptSteps, TheSwapListKeepsItsOwnForm) {
    std::string error;
    const auto steps = app::ParseSwaps("2,3,R ? 0,0,U", error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 3u);
    EXPECT_FALSE((*steps)[1].move);
    EXPECT_FALSE(app::ParseSwaps("2,3,R press", error));
    EXPECT_NE(error.find("'press' is not a swap"), std::string::npos) << error;
}

// The game launched headless for a returning player, as the window launches it.
class ScriptedPlayerHeadless : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::FreshStatics::Reset();
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.seed = 3});
        engine_->prefs().SetInt(PrefKeys::OpenLevel, 1);
        engine_->prefs().SetString(PrefKeys::DateReward,
                                   Zestora::Scripts::System::DateTimeText::Format(
                                       Zestora::Scripts::System::ServerTime::DeviceNow()));
        engine_->input().Resize({540, 960});
        app::RegisterPlayerLaunch(*engine_);
        engine_->LoadSceneNow("start");
    }
    void TearDown() override {
        engine_.reset();
        testsupport::FreshStatics::Reset();
    }
    std::unique_ptr<app::ScriptedPlayer> Play(const std::string& script, double findSeconds = 10) {
        std::string error;
        auto steps = app::ParseScript(script, error);
        EXPECT_TRUE(steps) << error;
        auto player = std::make_unique<app::ScriptedPlayer>(std::move(*steps), true, findSeconds);
        EXPECT_TRUE(app::PlayScriptHeadless(*engine_, *player, 120 * 60)) << "the script ends";
        return player;
    }

    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(ScriptedPlayerHeadless, FromTheMapThroughTheStartMenuToASwap) {
    const auto player = Play("press Level_1; wait Play; press Play; ?; wait 0.5");
    EXPECT_TRUE(player->succeeded()) << player->failure();
    EXPECT_EQ(player->stepsDone(), 5);
    EXPECT_EQ(player->swapsMade(), 1);
    using Zestora::Scripts::Core::LevelManager;
    ASSERT_NE(LevelManager::THIS, nullptr);
    EXPECT_EQ(LevelManager::THIS->currentLevel, 1);
    EXPECT_EQ(LevelManager::THIS->MoveID(), 1) << "the swap stood";
    EXPECT_EQ(engine_->prefs().GetInt(PrefKeys::Lifes), 4) << "the start menu's play spent a life";
}

TEST_F(ScriptedPlayerHeadless, AnObjectThatNeverAppearsIsNamedInTheFailure) {
    const double before = engine_->clock().unscaledTime();
    const auto player = Play("press Level_1; press NoSuchButton; ?", 2);
    EXPECT_FALSE(player->succeeded());
    EXPECT_EQ(player->stepsDone(), 1);
    EXPECT_EQ(player->failure(),
              "press NoSuchButton: no visible object named 'NoSuchButton' appeared within 2 s");
    EXPECT_LT(engine_->clock().unscaledTime() - before, 10) << "given up after its bound";
}

TEST_F(ScriptedPlayerHeadless, ALockedLevelIsOnScreenButTakesNoPress) {
    const auto player = Play("press Level_2", 1);
    EXPECT_FALSE(player->succeeded());
    EXPECT_NE(player->failure().find("'Level_2' is on screen but took no press within 1 s"),
              std::string::npos)
        << player->failure();
}

// A level of one move on a small fixed board: moving the piece at column 1, row 0 down lines up
// three of colour 0, which wins it when three are wanted and loses it when five are.
class ScriptedPlayerOneMove : public ::testing::Test {
protected:
    void TearDown() override {
        engine_.reset();
        testsupport::FreshStatics::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    void Open(int wanted,
              std::vector<std::string> board = {".0 .1 .0 .2", ".2 .0 .3 .1", ".3 .2 .1 .3", ".1 .3 .2 .0"}) {
        TearDown();
        std::filesystem::copy(engine::Assets::FindDefaultRoot(), root_,
                              std::filesystem::copy_options::recursive);
        nlohmann::json level = flowtest::FlowWorld::Level({board}, 1, 4, wanted);
        level["star1"] = 1;
        std::ofstream(root_ / "Levels" / "Level_1.json") << level.dump();
        engine::EngineOptions options;
        options.assetsRoot = root_;
        engine_ = std::make_unique<engine::Engine>(options);
        engine_->input().Resize({540, 960});
        app::RegisterGame(*engine_, Zestora::Scripts::Core::LevelRequest{1});
        engine_->LoadSceneNow("game");
    }
    std::unique_ptr<app::ScriptedPlayer> Play(const std::string& script) {
        std::string error;
        auto player = std::make_unique<app::ScriptedPlayer>(*app::ParseScript(script, error), true);
        EXPECT_TRUE(app::PlayScriptHeadless(*engine_, *player, 60 * 60)) << script;
        return player;
    }

    std::filesystem::path root_ =
        std::filesystem::temp_directory_path() / ("tavorin-script-" + std::to_string(::getpid()));
    std::unique_ptr<engine::Engine> engine_;
};

// NOTE: a script used to wait, after its last swap, for the board to rest in play; a last swap
// that ended the level never let it, and the script failed after a minute of waiting. It ends now
// once the level has left play.
TEST_F(ScriptedPlayerOneMove, ASwapThatEndsTheLevelEndsTheScriptAtOnce) {
    for (const int wanted : {3, 5}) {  // the level won, the level lost
        Open(wanted);
        const auto player = Play("1,0,D");
        EXPECT_TRUE(player->succeeded()) << wanted << ": " << player->failure();
        EXPECT_EQ(player->swapsMade(), 1);
        EXPECT_LT(engine_->clock().unscaledTime(), 30)
            << wanted << ": no minute of waiting for a board in play";
        ASSERT_NE(Zestora::Scripts::Core::LevelManager::THIS, nullptr);
        EXPECT_NE(Zestora::Scripts::Core::LevelManager::THIS->gameStatus(),
                  Zestora::Scripts::Core::GameState::Playing);
    }
}

// The level ending before the script's last swaps ends the script there, as it ends a player's
// game; a script that still meant to press or wait after those swaps fails, saying why.
TEST_F(ScriptedPlayerOneMove, SwapsLeftWhenTheLevelIsOverAreSkippedAndSaidSo) {
    struct Case {
        int wanted;
        const char* state;
    };
    for (const Case& c : {Case{3, "PreWinAnimations"}, Case{5, "PreFailed"}}) {
        Open(c.wanted);
        const auto ended = Play("1,0,D; ?; 2,2,R");
        EXPECT_TRUE(ended->succeeded()) << c.state << ": " << ended->failure();
        EXPECT_EQ(ended->swapsMade(), 1);
        EXPECT_EQ(ended->levelEnded(), c.state);
        EXPECT_LT(engine_->clock().unscaledTime(), 30) << c.state;

        Open(c.wanted);
        const auto failed = Play("1,0,D; ?; wait 1");
        EXPECT_FALSE(failed->succeeded());
        EXPECT_EQ(failed->stepsDone(), 1);
        EXPECT_EQ(failed->failure(),
                  std::string("?: the level is over (") + c.state + "), no swap can be made");
    }
}

// A board whose only swap is the colour bomb's: "?" asks the move finder as the hint does, with
// its colour-bomb fallback, and the swap takes every piece of its neighbour's colour.
TEST_F(ScriptedPlayerOneMove, TheMoveFindersSwapFallsBackToTheColourBomb) {
    Open(3, {".0 .1M .2 .3", ".2 .3 .0 .1", ".0 .1 .2 .3", ".2 .3 .0 .1"});
    const auto player = Play("?");
    EXPECT_TRUE(player->succeeded()) << player->failure();
    EXPECT_EQ(player->swapsMade(), 1);
}

}  // namespace
