/*
 * Follows LevelManager through its game states and checks what entering each one causes. Passing a
 * state to gameStatus() runs its entry action, which may show a menu, ask for an advertisement,
 * report an event or write a further state. FlowWorld records the written states and stands in for
 * the services, so tests read its counters and lists. Some effects come at once, while others need
 * a frame, a delay or the InnerClosed event, and the tests advance the engine to match. Stored
 * preferences are set after the scene is built but before the first frame, which is when they
 * decide where the player starts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "flows/FlowWorld.h"
#include "zestora/core/CrosssceneData.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/menus/PreFailed.h"
#include "zestora/system/MenuReference.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

using flowtest::FlowWorld;
using flowtest::GameState;
using flowtest::LevelManager;
namespace Core = Zestora::Scripts::Core;

// Tells whether a state was recorded at any time. It says nothing about order or about how often.
bool Wrote(const FlowWorld& w, GameState s) {
    return std::find(w.states.begin(), w.states.end(), s) != w.states.end();
}

// Starts level 1 as a first launch does and flies the camera in.
void StartFirstLevel(FlowWorld& w) {
    w.BuildGameScene();
    w.engine().RunFrames(1);
    w.engine().events().Emit("PlayerFirstPlayGame");
    // A failed ASSERT leaves this helper but not the test that called it, so the caller's own
    // checks still run.
    ASSERT_TRUE(w.engine().RunUntil([&] { return w.lm().gameStatus() == GameState::Playing; }, 600));
}

TEST(LevelManagerState, FirstLaunchGoesStraightIntoLevelOne) {
    FlowWorld w;
    w.BuildGameScene();
    w.engine().RunFrames(1);
    EXPECT_TRUE(w.states.empty()) << "no stored OpenLevel: the map is not entered";
    w.engine().events().Emit("PlayerFirstPlayGame");
    // No frame runs after the event, so the whole chain up to the loaded level has to finish
    // inside Emit.
    EXPECT_EQ(w.prefs().GetInt(PrefKeys::OpenLevel, 0), 1);
    EXPECT_TRUE(Wrote(w, GameState::PrepareGame));
    EXPECT_EQ(w.lm().currentLevel, 1);
    EXPECT_EQ(w.lm().GetLastSubLevel(), 1);
    EXPECT_TRUE(w.lm().levelLoaded);
    EXPECT_EQ(Core::CrosssceneData::passLevelCounter, 1);
    EXPECT_EQ(w.analytics.events, std::vector<std::string>{"start 1"});
}

TEST(LevelManagerState, ReturningPlayerEntersMapOnFirstFrame) {
    FlowWorld w;
    w.BuildGameScene();
    // Any stored OpenLevel marks a returning player, and the first frame then enters the map
    // instead of waiting for the first-play event.
    w.prefs().SetInt(PrefKeys::OpenLevel, 3);
    engine::LogCapture log;
    int initOver = 0;
    auto sub = w.engine().events().SubscribeScoped("GameSceneInitOver", [&] { ++initOver; });
    w.engine().RunFrames(1);
    EXPECT_EQ(initOver, 1);
    EXPECT_EQ(w.states, std::vector<GameState>{GameState::Map});
    // The expected log message says that there is no chest reward.
    EXPECT_TRUE(log.Contains("没有箱子奖励"));
}

TEST(LevelManagerState, TutorialEndsInPlaying) {
    FlowWorld w;
    StartFirstLevel(w);
    const auto tutorial = std::find(w.states.begin(), w.states.end(), GameState::Tutorial);
    // States are recorded once their entry action is over, so the nested write comes first.
    ASSERT_NE(tutorial, w.states.end());
    // The next check reads the entry just before this one, so Tutorial must not be the first in
    // the list.
    ASSERT_NE(tutorial, w.states.begin());
    EXPECT_EQ(*(tutorial - 1), GameState::Playing)
        << "the tutorial check sets Playing inside the entry action";
    EXPECT_EQ(w.lm().gameStatus(), GameState::Playing);
    EXPECT_EQ(w.tutorial.checks, 1);
}

TEST(LevelManagerState, TutorialWithoutBoostTutorialStillStartsPlay) {
    FlowWorld w;
    w.BuildGameScene();
    // Removed before the first frame, so the tutorial state finds no one to run its check and has
    // to reach Playing by itself.
    Core::IBoostTutorial::instance = nullptr;
    w.engine().RunFrames(1);
    w.engine().events().Emit("PlayerFirstPlayGame");
    EXPECT_TRUE(w.engine().RunUntil([&] { return w.lm().gameStatus() == GameState::Playing; }, 600));
}

TEST(LevelManagerState, WritingTheSameStateTwiceRunsItsEntryTwice) {
    FlowWorld w;
    StartFirstLevel(w);
    // Taken when the state is already Playing. Both writes below therefore repeat the current
    // state, and each must still start a search.
    const int before = w.ai().searches;
    w.lm().gameStatus(GameState::Playing);
    w.lm().gameStatus(GameState::Playing);
    EXPECT_EQ(w.ai().searches, before + 2);
}

TEST(LevelManagerState, ChangeSubLevelOnTheLastFieldDoesNothing) {
    FlowWorld w;
    StartFirstLevel(w);
    // The level has one field, so there is nowhere to fly. The state stays at ChangeSubLevel, and
    // three seconds later nothing has moved it on.
    w.lm().gameStatus(GameState::ChangeSubLevel);
    w.engine().RunSeconds(3);
    EXPECT_EQ(w.lm().gameStatus(), GameState::ChangeSubLevel);
    EXPECT_EQ(w.lm().currentSubLevel, 1);
}

TEST(LevelManagerState, OnMapStateIsNeverRaised) {
    FlowWorld w;
    int calls = 0;
    auto sub = LevelManager::OnMapState.Subscribe([&] { ++calls; });
    w.BuildGameScene();
    w.prefs().SetInt(PrefKeys::OpenLevel, 1);
    w.engine().RunSeconds(2);
    // The map was already entered at startup because OpenLevel is stored. This second, direct
    // entry covers the other way in.
    w.lm().gameStatus(GameState::Map);
    w.engine().RunSeconds(1);
    EXPECT_EQ(calls, 0);
}

// One map entry: levels passed, the prompt interval, the stored Rated value, and whether the
// prompt should appear.
struct RateCase {
    int passed;
    int every;
    int rated;
    bool shown;
};

class LevelManagerMapEntry : public ::testing::TestWithParam<RateCase> {};

TEST_P(LevelManagerMapEntry, ShowsTheRatePromptOnWholeMultiples) {
    const RateCase c = GetParam();
    FlowWorld w;
    w.BuildGameScene();
    w.prefs().SetInt(PrefKeys::OpenLevel, 2);
    w.prefs().SetInt(PrefKeys::Rated, c.rated);
    Core::InitScript::Instance->ShowRateEvery = c.every;
    Core::CrosssceneData::passLevelCounter = c.passed;
    // The two waits bracket the pause: 0.3 s is before it ends, and 0.3 + 0.5 = 0.8 s is after.
    w.engine().RunSeconds(0.3);
    EXPECT_FALSE(w.ratePrompt->activeSelf()) << "the prompt waits for the 0.45 s pause";
    w.engine().RunSeconds(0.5);
    EXPECT_EQ(w.ratePrompt->activeSelf(), c.shown);
    // The map advertisement is requested once in every case, whether or not the prompt appears.
    EXPECT_EQ(w.ads.map, 1);
}

// 6 is a multiple of 3, so the prompt shows. An interval of 0 switches it off and must not be
// divided by, 5 leaves a remainder of 2, and a Rated value of 1 silences it. Zero levels passed
// divides evenly too, yet must not count.
INSTANTIATE_TEST_SUITE_P(Cases, LevelManagerMapEntry,
                         ::testing::Values(RateCase{6, 3, 0, true}, RateCase{6, 0, 0, false},
                                           RateCase{5, 3, 0, false}, RateCase{6, 3, 1, false},
                                           RateCase{0, 3, 0, false}));

TEST(LevelManagerState, MapEntryStartsAPendingLevelTest) {
    for (const bool byPlay : {false, true}) {
        FlowWorld w;
        w.WriteAsset("Levels/Level_2", FlowWorld::Level({{". . . .", ". . . .", ". . . ."}}));
        w.BuildGameScene();
        w.prefs().SetInt(PrefKeys::OpenLevel, 2);
        w.prefs().SetInt(PrefKeys::OpenLevelTest, 5);
        w.lm().testByPlay = byPlay;
        w.engine().RunSeconds(1);
        EXPECT_TRUE(Wrote(w, GameState::PrepareGame)) << "byPlay " << byPlay;
        // A test started with testByPlay keeps its stored request of 5. Otherwise the request is
        // reset to 0, so it starts once.
        EXPECT_EQ(w.prefs().GetInt(PrefKeys::OpenLevelTest, -1), byPlay ? 5 : 0);
        // The level comes from OpenLevel, not from the value 5 stored for the test.
        EXPECT_EQ(w.lm().currentLevel, 2);
    }
}

TEST(LevelManagerState, WinWaitsForTheInterstitialToClose) {
    FlowWorld w;
    StartFirstLevel(w);
    // Must be set before the state is written, since entering Win decides at once whether to show
    // the interstitial.
    w.interstitial.loaded = true;
    w.lm().gameStatus(GameState::Win);
    auto* menus = Zestora::Scripts::System::MenuReference::THIS;
    EXPECT_EQ(w.interstitial.shown, 1);
    EXPECT_FALSE(menus->MenuComplete->activeSelf());
    w.engine().events().Emit("InnerClosed");
    w.engine().RunFrames(1);
    EXPECT_TRUE(menus->MenuComplete->activeSelf());
    EXPECT_FALSE(menus->MenuFailed->activeSelf());
}

TEST(LevelManagerState, GameOverShowsTheFailurePopupAfterTheInterstitial) {
    FlowWorld w;
    StartFirstLevel(w);
    int lost = 0;
    auto sub = LevelManager::OnLose.Subscribe([&] { ++lost; });
    w.interstitial.loaded = true;
    w.lm().gameStatus(GameState::GameOver);
    // Even the loss event is held back until the interstitial closes, not just the popup.
    EXPECT_EQ(lost, 0);
    w.engine().events().Emit("InnerClosed");
    w.engine().RunFrames(1);
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(Zestora::Scripts::System::MenuReference::THIS->MenuFailed->activeSelf());
}

TEST(LevelManagerState, PreFailedShowsTheOfferAndReportsTheLoss) {
    FlowWorld w;
    StartFirstLevel(w);
    w.lm().gameStatus(GameState::PreFailed);
    EXPECT_EQ(w.continueOffer.shown, 1);
    EXPECT_EQ(w.analytics.events.back(), "lost 1");
    EXPECT_EQ(w.lm().gameStatus(), GameState::PreFailed);
}

TEST(LevelManagerState, BombFailureShowsTheBombVariantAfterADelay) {
    FlowWorld w;
    StartFirstLevel(w);
    w.lm().gameStatus(GameState::BombFailed);
    engine::GameObject* offer = Zestora::Scripts::System::MenuReference::THIS->PreFailed.get();
    // The offer is still hidden at 0.2 s and visible at 0.4 s, so its delay lies between the two.
    w.engine().RunSeconds(0.2);
    EXPECT_FALSE(offer->activeSelf());
    w.engine().RunSeconds(0.2);
    EXPECT_TRUE(offer->activeSelf());
    EXPECT_TRUE(offer->GetComponent<Zestora::Scripts::Menus::PreFailed>()->bombFailed);
}

TEST(LevelManagerState, TimeScaleFollowsThePlayingState) {
    FlowWorld w;
    w.WriteAsset("Configs/DebugSettings", {{"TimeScaleUI", 2.0}, {"TimeScaleItems", 0.5}});
    StartFirstLevel(w);
    // The scale is updated per frame, not by the state write, so a frame must pass before it is
    // read.
    w.engine().RunFrames(1);
    EXPECT_FLOAT_EQ(w.engine().clock().timeScale(), 0.5f);
    w.lm().gameStatus(GameState::Pause);
    w.engine().RunFrames(1);
    EXPECT_FLOAT_EQ(w.engine().clock().timeScale(), 2.0f);
}

}  // namespace
