/*
 * Checks how a level is set up: where its fields are placed, how the camera flies in, what loading
 * alone does, and which boosts are applied or offered. FirstLaunch builds the scene, runs one
 * frame and emits the first-play event, which loads the level before it returns. The camera then
 * flies over later frames, and the state becomes Playing when it arrives. Level files must be
 * written before FirstLaunch, since the level is read during that event.
 */
#include <gtest/gtest.h>

#include "flows/FlowWorld.h"
#include "zestora/core/InitScript.h"
#include "zestora/items/Item.h"
#include "zestora/level/BoostIcon.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/OrientationGameCameraHandle.h"

namespace {

using flowtest::FlowWorld;
using flowtest::GameState;
namespace Core = Zestora::Scripts::Core;
namespace Level = Zestora::Scripts::Level;
using Zestora::Scripts::Items::ItemsTypes;

const std::vector<std::string> kField = {". . . .", ". . . .", ". . . ."};

void FirstLaunch(FlowWorld& w) {
    w.BuildGameScene();
    w.engine().RunFrames(1);
    w.engine().events().Emit("PlayerFirstPlayGame");
}

TEST(LevelManagerSetup, ThreeFieldsSitSideBySideAndTheCameraFliesToTheFirst) {
    FlowWorld w;
    w.WriteAsset("Levels/Level_1", FlowWorld::Level({kField, kField, kField}));
    FirstLaunch(w);
    auto& lm = w.lm();
    ASSERT_EQ(lm.GetLastSubLevel(), 3);
    // The fields stand 15 units apart: -0.9, then -0.9 + 15 = 14.1, then 14.1 + 15 = 29.1.
    const float expected[] = {-0.9f, 14.1f, 29.1f};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(lm.fieldBoards[i]->GetPosition().x, expected[i], 1e-4f) << i;
    const float offset = lm.orientationGameCameraHandle->offsetFieldPosition.x;
    // The flight starts 10 units past the last field, less the camera's offset, and so passes over
    // the fields from right to left.
    EXPECT_NEAR(lm.transform().position().x, 29.1f + 10.0f - offset, 1e-3f);
    EXPECT_TRUE(lm.animStarted);
    w.engine().RunSeconds(1.0);
    const float midFlight = lm.transform().position().x;
    // After one second the camera must have left the starting side without having passed the first
    // field.
    EXPECT_LT(midFlight, 39.1f);
    EXPECT_GT(midFlight, -0.9f);
    ASSERT_TRUE(w.engine().RunUntil([&] { return lm.gameStatus() == GameState::Playing; }, 1200));
    const float centre = lm.orientationGameCameraHandle->GetCenterOffset().x;
    EXPECT_NEAR(lm.transform().position().x, -0.9f + centre, 1e-3f);
    EXPECT_FALSE(lm.animStarted);
}

TEST(LevelManagerSetup, OneFlyInAtATime) {
    FlowWorld w;
    int starts = 0;
    FirstLaunch(w);
    auto sub = w.engine().events().SubscribeScoped("GameStart", [&] { ++starts; });
    ASSERT_TRUE(w.lm().animStarted);
    // Asks for the fly-in state again while animStarted is still set. A second flight would raise
    // GameStart twice within the four seconds.
    w.lm().gameStatus(GameState::WaitForPopup);
    w.engine().RunSeconds(4);
    EXPECT_EQ(starts, 1);
}

TEST(LevelManagerSetup, ChangeSubLevelFliesToTheNextField) {
    FlowWorld w;
    w.WriteAsset("Levels/Level_1", FlowWorld::Level({kField, kField}));
    FirstLaunch(w);
    auto& lm = w.lm();
    ASSERT_TRUE(w.engine().RunUntil([&] { return lm.gameStatus() == GameState::Playing; }, 1200));
    int changed = 0;
    auto sub = Core::LevelManager::OnSublevelChanged.Subscribe([&] { ++changed; });
    lm.gameStatus(GameState::ChangeSubLevel);
    EXPECT_EQ(lm.currentSubLevel, 2);
    // currentSubLevel counts from 1 while currentSublevelIndex counts from 0, so the second field
    // is 2 in one and 1 in the other.
    EXPECT_EQ(lm.levelData.currentSublevelIndex, 1);
    ASSERT_TRUE(w.engine().RunUntil([&] { return lm.gameStatus() == GameState::Playing; }, 1200));
    EXPECT_EQ(changed, 1);
    EXPECT_NEAR(lm.transform().position().x, 14.1f + lm.orientationGameCameraHandle->GetCenterOffset().x,
                1e-3f);
}

TEST(LevelManagerSetup, LoadLevelOnTheMapMakesNoBoards) {
    FlowWorld w;
    w.BuildGameScene();
    // Called directly, with no first-play event. The level data is read, giving one field, but no
    // board is built from it.
    w.lm().LoadLevel();
    EXPECT_EQ(w.lm().currentLevel, 1) << "no stored OpenLevel counts as level 1";
    EXPECT_TRUE(w.lm().fieldBoards.empty());
    EXPECT_EQ(w.lm().levelData.fields.size(), 1u);
}

TEST(LevelManagerSetup, StripesPreBoostOnAFieldWithOneSimplePieceSpendsOneBoost) {
    FlowWorld w;
    FirstLaunch(w);
    auto& lm = w.lm();
    std::vector<Zestora::Scripts::Items::Item*> pieces = lm.field()->GetItems();
    ASSERT_GT(pieces.size(), 1u);
    // Leaves pieces[0] as the one simple piece, so two requested stripes have a single place to
    // go.
    for (std::size_t i = 1; i < pieces.size(); ++i) pieces[i]->SetType(ItemsTypes::PACKAGE);
    Core::InitScript::Instance->BuyBoost(Level::BoostType::Stripes, 0, 3);
    lm.BoostStriped = 2;
    lm.SetPreBoosts();
    // The request is cleared in full although one stripe was placed, and the wallet pays for that
    // one: 3 - 1 = 2.
    EXPECT_EQ(lm.BoostStriped, 0);
    EXPECT_EQ(Core::InitScript::Instance->BoostCount(Level::BoostType::Stripes), 2);
    // The new kind may still be waiting in nextType, so that is read first and currentType is used
    // when nothing is pending.
    const ItemsTypes kind =
        pieces[0]->nextType != ItemsTypes::NONE ? pieces[0]->nextType : pieces[0]->currentType;
    EXPECT_TRUE(kind == ItemsTypes::VERTICAL_STRIPED || kind == ItemsTypes::HORIZONTAL_STRIPED);
}

TEST(LevelManagerSetup, TimedLevelShowsExtraTimeAndHidesExtraMoves) {
    for (const bool timed : {true, false}) {
        FlowWorld w;
        nlohmann::json level = FlowWorld::Level({kField});
        level["limitType"] = timed ? "TIME" : "MOVES";
        w.WriteAsset("Levels/Level_1", level);
        w.BuildGameScene();
        auto& moves = w.engine().activeScene().CreateObject("ExtraMoves").AddComponent<Level::BoostIcon>();
        moves.type = Level::BoostType::ExtraMoves;
        auto& time = w.engine().activeScene().CreateObject("ExtraTime").AddComponent<Level::BoostIcon>();
        time.type = Level::BoostType::ExtraTime;
        // The icons must be in the list before the event, because their visibility is checked
        // straight after it, with no frame in between.
        w.lm().InGameBoosts = {moves.handle<Level::BoostIcon>(), time.handle<Level::BoostIcon>()};
        w.engine().RunFrames(1);
        w.engine().events().Emit("PlayerFirstPlayGame");
        EXPECT_EQ(moves.gameObject().activeSelf(), !timed);
        EXPECT_EQ(time.gameObject().activeSelf(), timed);
    }
}

}  // namespace
