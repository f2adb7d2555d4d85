/*
 * Plays whole levels in a running game scene, from a level asset written as JSON to the resulting
 * game state, field or effect. Each test writes its asset before it builds the scene, emits the
 * first-play event and steps frames until the level is Playing; only then does it take turns or
 * strike blocks. Turns are played on boards without matches, so bomb clocks and target checks
 * advance while the pieces stay as they were laid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameScene.h"
#include "flows/FlowWorld.h"
#include "tavorin/rewards/BlockEffect.h"
#include "zestora/items/Item.h"
#include "zestora/items/itemTimeBomb.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"
#include "zestora/view/ParticleBurst.h"

namespace {

using flowtest::FlowWorld;
using flowtest::GameState;
using flowtest::LevelManager;
using Zestora::Scripts::Items::itemTimeBomb;

// The colour of a cell is (column + row) mod 4, so neighbours in a row or column differ and no
// line of three exists.
const std::vector<std::string> kStill = {".0 .1 .2 .3", ".1 .2 .3 .0", ".2 .3 .0 .1", ".3 .0 .1 .2"};
// The same colours, with the T marking the bomb at column 1, row 1.
const std::vector<std::string> kStillWithBomb = {".0 .1 .2 .3", ".1 .2T .3 .0", ".2 .3 .0 .1", ".3 .0 .1 .2"};

// Returns the first piece whose bomb component is enabled, or null if the field has none; a
// component that is present but switched off does not count as a bomb.
itemTimeBomb* BombOn(const LevelManager& lm, std::size_t field) {
    for (auto* piece : lm.fieldBoards[field]->GetItems())
        if (auto* bomb = piece->gameObject().GetComponent<itemTimeBomb>(); bomb && bomb->enabled())
            return bomb;
    return nullptr;
}

// Plays one turn on a still board: a resolution loop that ends with the turn end and the check.
void Turn(FlowWorld& w) {
    w.lm().FindMatches();
    w.engine().RunUntil([&] { return !w.lm().findMatchesStarted; }, 600);
    // Two more frames leave room for what the end of the turn has set off before the caller looks.
    w.engine().RunFrames(2);
}

TEST(TimeBombLevel, ABombReachingZeroEndsTheLevelThroughBombFailed) {
    FlowWorld w;
    nlohmann::json level = FlowWorld::Level({kStillWithBomb}, 10, 4, 50);
    // A clock of 2 is used up by two turns: 2, then 1, then 0.
    level["fields"][0]["bombTimer"] = 2;
    w.WriteAsset("Levels/Level_1", level);
    w.BuildGameScene();
    w.engine().RunFrames(1);
    w.engine().events().Emit("PlayerFirstPlayGame");
    ASSERT_TRUE(w.engine().RunUntil([&] { return w.lm().gameStatus() == GameState::Playing; }, 1200));
    itemTimeBomb* bomb = BombOn(w.lm(), 0);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->timer, 2);
    Turn(w);
    EXPECT_EQ(bomb->timer, 1);
    EXPECT_EQ(w.lm().gameStatus(), GameState::Playing);
    Turn(w);
    EXPECT_EQ(bomb->timer, 0);
    EXPECT_EQ(bomb->timerLabel, "0");
    // The level may already have moved on to a later state, so the recorded states are searched
    // instead of the current one.
    EXPECT_NE(std::find(w.states.begin(), w.states.end(), GameState::BombFailed), w.states.end());
}

TEST(TwoFieldLevel, MovesOnWhenTheFirstFieldsTargetsAreMetAndTheNextFieldsBombWaits) {
    FlowWorld w;
    nlohmann::json level = FlowWorld::Level({kStill, kStillWithBomb}, 10, 4, 1);
    level["fields"][0]["legend"] = {{"X", {{"block", "SolidBlock"}}}};
    level["fields"][0]["cells"][0] = "X .1 .2 .3";
    level["fields"][1]["bombTimer"] = 3;
    // Counts are listed by field: the first field asks for one SolidBlock and nothing of colour 1,
    // the second for no block and 30 pieces of colour 1. Breaking the single stone therefore
    // completes the first field alone.
    level["targets"] = {{{"collectingAction", "Clear"}, {"square", "SolidBlock"}, {"counts", {1, 0}}},
                        {{"collectingAction", "Destroy"}, {"color", 1}, {"counts", {0, 30}}}};
    w.WriteAsset("Levels/Level_1", level);
    w.BuildGameScene();
    w.engine().RunFrames(1);
    w.engine().events().Emit("PlayerFirstPlayGame");
    ASSERT_TRUE(w.engine().RunUntil([&] { return w.lm().gameStatus() == GameState::Playing; }, 1200));
    // Field indexes start at 0 while currentSubLevel starts at 1, so index 1 here is the field
    // that becomes sub-level 2.
    itemTimeBomb* bomb = BombOn(w.lm(), 1);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->timer, 3) << "a bomb on a field built after preparation still takes its clock";
    Turn(w);
    EXPECT_EQ(w.lm().currentSubLevel, 1) << "the stone is still there";
    // The stone is struck directly because the still board has no match to break it; the turn that
    // follows is what notices the target and moves on.
    w.lm().field()->GetSquare(0, 0, false)->DestroyBlock();
    Turn(w);
    EXPECT_EQ(w.lm().currentSubLevel, 2);
    EXPECT_EQ(bomb->timer, 3) << "turns on the first field do not run the second field's bomb";
    ASSERT_TRUE(w.engine().RunUntil([&] { return w.lm().gameStatus() == GameState::Playing; }, 1200));
}

// A broken stone shows its sparks on its square, in the stone's face and rim colours, and the
// effect goes by itself; a stone that only loses a layer shows none.
TEST(BlockEffectFlow, ABrokenBlockSparksInItsColoursWhereItStoodThenGoes) {
    FlowWorld w;
    nlohmann::json level = FlowWorld::Level({kStill}, 10, 4, 50);
    level["fields"][0]["legend"] = {{"X", {{"block", "SolidBlock"}, {"blockLayer", 2}}}};
    level["fields"][0]["cells"][0] = "X .1 .2 .3";
    w.WriteAsset("Levels/Level_1", level);
    w.BuildGameScene();
    // The effect needs the game templates, so they are registered before the stone breaks; the
    // other levels here run without them.
    app::RegisterGameTemplates(w.engine());
    w.engine().RunFrames(1);
    w.engine().events().Emit("PlayerFirstPlayGame");
    ASSERT_TRUE(w.engine().RunUntil([&] { return w.lm().gameStatus() == GameState::Playing; }, 1200));
    auto* square = w.lm().field()->GetSquare(0, 0, false);
    ASSERT_NE(square, nullptr);
    auto& scene = w.engine().activeScene();
    square->DestroyBlock();
    EXPECT_EQ(scene.Find("BlockEffect"), nullptr) << "one layer of two: the stone is still there";
    // Blocks take one hit a frame, so without this step the second strike would be ignored and the
    // stone would keep its last layer.
    w.engine().RunFrames(1);
    square->DestroyBlock();
    engine::GameObject* effect = scene.Find("BlockEffect");
    ASSERT_NE(effect, nullptr);
    auto* holder = effect->GetComponent<BlockEffect>();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->BlockEffects.size(), 2u);
    const auto bursts = effect->GetComponentsInChildren<Zestora::Scripts::View::ParticleBurst>();
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(bursts[0]->color, engine::Color::Rgb(0x7c869e));
    EXPECT_EQ(bursts[1]->color, engine::Color::Rgb(0x4a5164));
    const engine::Vector2 at = square->transform().position().xy();
    EXPECT_NEAR(effect->transform().position().x, at.x, 1e-4);
    EXPECT_NEAR(effect->transform().position().y, at.y, 1e-4);
    EXPECT_FALSE(bursts[0]->sparks.empty());
    // The effect removes itself, so the test only gives it 60 frames and then looks for it by
    // name.
    w.engine().RunFrames(60);
    EXPECT_EQ(scene.Find("BlockEffect"), nullptr);
}

}  // namespace
