/*
 * Brings a level into play and checks how it ends: the state chosen, the bonus, the stars and
 * coins stored, the popup shown. PlayLevel builds the world and runs it until the status is
 * Playing. A test then overwrites limit, targets, score or stars on the LevelManager, and calls
 * CheckWinLose or sets the status to PreWinAnimations. Setting the status is itself the trigger:
 * with skipWin the win is settled before the setter returns, otherwise frames must run until Win.
 * The overrides belong after PlayLevel, which loads the level they change.
 */
#include <gtest/gtest.h>

#include "engine/render/ui/UiText.h"
#include "flows/FlowWorld.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/items/Item.h"
#include "zestora/items/itemTimeBomb.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/TrailEffect.h"
#include "zestora/system/MenuReference.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

using flowtest::FlowWorld;
using flowtest::GameState;
using flowtest::LevelManager;
namespace Level = Zestora::Scripts::Level;

// Each row is the one above shifted by one, so no two neighbours in a row or column are equal and
// the field starts without a ready match.
const std::vector<std::string> kStill = {".0 .1 .2 .3", ".1 .2 .3 .0", ".2 .3 .0 .1", ".3 .0 .1 .2"};

// The same grid is repeated for each of the fields. ASSERT_TRUE needs a void function and, when it
// fails, leaves only this helper; the calling test goes on.
void PlayLevel(FlowWorld& w, int fields = 1, int limit = 10, int colors = 4) {
    w.WriteAsset("Levels/Level_1",
                 FlowWorld::Level(std::vector<std::vector<std::string>>(fields, kStill), limit, colors));
    w.BuildGameScene();
    w.engine().RunFrames(1);
    w.engine().events().Emit("PlayerFirstPlayGame");
    ASSERT_TRUE(w.engine().RunUntil([&] { return w.lm().gameStatus() == GameState::Playing; }, 1200));
}

// One target; `total` and `field` are the open counts in all fields and in the active one.
void SetTarget(LevelManager& lm, int total, int field, bool moveOut = false) {
    Level::TargetCounter t;
    t.count = total;
    // Every field gets the same count, so the result does not depend on which field is active.
    t.fieldCounts.assign(lm.levelData.fields.size(), field);
    t.NotFinishUntilMoveOut = moveOut;
    lm.levelData.TargetCounters = {t};
}

struct Decision {
    int fields;
    int limit;
    int total;
    int field;
    bool moveOut;
    GameState expected;
};

class LevelManagerCheckWinLose : public ::testing::TestWithParam<Decision> {};

TEST_P(LevelManagerCheckWinLose, Decides) {
    const Decision d = GetParam();
    FlowWorld w;
    PlayLevel(w, d.fields);
    auto& lm = w.lm();
    lm.SetLimit(d.limit);
    SetTarget(lm, d.total, d.field, d.moveOut);
    lm.CheckWinLose();
    EXPECT_EQ(lm.gameStatus(), d.expected);
    // A limit below zero, as in the case with -2, must have been raised to 0 by now.
    EXPECT_GE(lm.levelData.Limit(), 0);
}

// With no moves left, open targets decide: 0 wins and 3 fails, and -2 moves count like 0. With 4
// moves left, a finished target wins at once unless the move-out flag holds it back. A total of 5
// with the active field at 0 moves on to the next field if there are three, but a single field
// plays on.
INSTANTIATE_TEST_SUITE_P(Cases, LevelManagerCheckWinLose,
                         ::testing::Values(Decision{1, 0, 0, 0, false, GameState::PreWinAnimations},
                                           Decision{1, 0, 3, 3, false, GameState::PreFailed},
                                           Decision{1, -2, 3, 3, false, GameState::PreFailed},
                                           Decision{1, 4, 0, 0, false, GameState::PreWinAnimations},
                                           Decision{1, 4, 0, 0, true, GameState::Playing},
                                           Decision{3, 4, 5, 0, false, GameState::ChangeSubLevel},
                                           Decision{1, 4, 5, 0, false, GameState::Playing}));

TEST(LevelManagerEnd, TimeBombAtZeroFailsEvenWhenTheFieldIsDone) {
    FlowWorld w;
    PlayLevel(w, 2);
    auto& lm = w.lm();
    // Moves are left and the active field is done, so without the bomb this would be
    // ChangeSubLevel. The bomb has to be looked at first.
    SetTarget(lm, 5, 0);
    auto* piece = lm.field()->GetItems().front();
    auto& bomb = piece->gameObject().AddComponent<Zestora::Scripts::Items::itemTimeBomb>();
    bomb.timer = 0;
    lm.CheckWinLose();
    EXPECT_EQ(lm.gameStatus(), GameState::BombFailed);
}

TEST(LevelManagerEnd, CheckStarsOnlyRaises) {
    FlowWorld w;
    PlayLevel(w);
    auto& lm = w.lm();
    LevelManager::SetScore(250);
    lm.CheckStars();
    EXPECT_EQ(lm.stars, 2);
    // Dropping the score to 0 must not take back the 2 stars earned at 250; only the 300 below
    // changes the count again, to 3.
    LevelManager::SetScore(0);
    lm.CheckStars();
    EXPECT_EQ(lm.stars, 2);
    LevelManager::SetScore(300);
    lm.CheckStars();
    EXPECT_EQ(lm.stars, 3);
}

// Counts the trails the bonus sequence makes.
int RunBonus(int movesLeft, int seed = 1) {
    FlowWorld w;
    PlayLevel(w, 1, 10);
    int trails = 0;
    // The builder runs for each object made from the template, which makes trails a count of the
    // trails fired.
    w.engine().RegisterTemplate("Templates/WinTrail", [&trails](engine::GameObject& o) {
        o.AddComponent<Level::TrailEffect>();
        ++trails;
    });
    // Seeded after PlayLevel, so the random numbers drawn while loading do not shift the bonus
    // sequence.
    w.engine().random().Seed(static_cast<std::uint64_t>(seed));
    auto& lm = w.lm();
    SetTarget(lm, 0, 0);
    lm.SetLimit(movesLeft);
    lm.gameStatus(GameState::PreWinAnimations);
    EXPECT_TRUE(w.engine().RunUntil([&] { return lm.gameStatus() == GameState::Win; }, 60 * 60)) << movesLeft;
    // The moves are used up in full, even those beyond the trails: 8 moves give 5 trails and still
    // end at 0.
    EXPECT_EQ(lm.levelData.Limit(), 0);
    return trails;
}

TEST(LevelManagerEnd, BonusSequenceFiresAtMostFiveTrails) {
    EXPECT_EQ(RunBonus(8), 5);
    EXPECT_EQ(RunBonus(2), 2);
}

TEST(LevelManagerEnd, SkipBonusStaysInItsRange) {
    for (int seed = 1; seed <= 8; ++seed) {
        FlowWorld w;
        PlayLevel(w, 1, 10, 5);
        w.engine().random().Seed(static_cast<std::uint64_t>(seed));
        auto& lm = w.lm();
        SetTarget(lm, 0, 0);
        lm.SetLimit(3);
        // From a score of 0 the final score is the bonus alone, so it can be compared with the
        // range directly.
        LevelManager::SetScore(0);
        lm.skipWin = true;
        lm.gameStatus(GameState::PreWinAnimations);
        // No frame has run since the status was set, so the skip reaches Win inside the setter.
        EXPECT_EQ(lm.gameStatus(), GameState::Win);
        EXPECT_GE(LevelManager::GetScore(), 300);
        EXPECT_LE(LevelManager::GetScore(), 1799);
        // The flag is used up by the win and does not carry over to a later one.
        EXPECT_FALSE(lm.skipWin);
    }
}

struct StarCase {
    int stored;
    int earned;
    int totalAfter;
    int storedAfter;
};

class LevelManagerStars : public ::testing::TestWithParam<StarCase> {};

TEST_P(LevelManagerStars, StoresTheImprovement) {
    const StarCase c = GetParam();
    FlowWorld w;
    PlayLevel(w);
    auto& lm = w.lm();
    w.prefs().SetInt("Level.001.StarsCount", c.stored);
    // The total starts at 10 in all cases, so the expected totals show just what this win adds.
    w.prefs().SetInt(PrefKeys::TotalStar, 10);
    SetTarget(lm, 0, 0);
    lm.SetLimit(0);
    lm.stars = c.earned;
    lm.skipWin = true;
    lm.gameStatus(GameState::PreWinAnimations);
    EXPECT_EQ(w.prefs().GetInt(PrefKeys::TotalStar, 0), c.totalAfter);
    EXPECT_EQ(w.prefs().GetInt("Level.001.StarsCount", 0), c.storedAfter);
    // Winning level 1 records level 2 as reached, even when the stars did not improve.
    EXPECT_EQ(w.prefs().GetInt(PrefKeys::ReachedLevel, 0), 2);
}

// Only the gain is added to the total: from 2 to 3 stars gives 10 + 1 = 11, and from 0 to 2 gives
// 12. Earning 1 where 2 are stored changes neither number.
INSTANTIATE_TEST_SUITE_P(Cases, LevelManagerStars,
                         ::testing::Values(StarCase{2, 3, 11, 3}, StarCase{2, 1, 10, 2},
                                           StarCase{0, 2, 12, 2}));

TEST(LevelManagerEnd, FirstWinPaysCoinsAndARepeatWinSaysSo) {
    for (const int storedScore : {0, 500}) {
        FlowWorld w;
        PlayLevel(w);
        auto& lm = w.lm();
        // The stored score is all that differs between the rounds, so it is what marks a level as
        // won before: 0 pays 50 coins and 500 pays none.
        w.prefs().SetInt("Score1", storedScore);
        // Read before the status is set, because the coins are paid inside that call.
        const int gems = Zestora::Scripts::Core::InitScript::Gems;
        SetTarget(lm, 0, 0);
        lm.SetLimit(0);
        lm.skipWin = true;
        lm.gameStatus(GameState::PreWinAnimations);
        auto* popup = Zestora::Scripts::System::MenuReference::THIS->MenuComplete.get();
        const std::string text = popup->Find("Image/WinGetCoinText")->GetComponent<engine::UiText>()->text;
        if (storedScore == 0) {
            EXPECT_EQ(text, "Win Get 50 Coins!");
            EXPECT_EQ(Zestora::Scripts::Core::InitScript::Gems, gems + 50);
            EXPECT_TRUE(lm.showCoinAnim);
        } else {
            EXPECT_EQ(text, "You've already played this level，0 coins");
            EXPECT_EQ(Zestora::Scripts::Core::InitScript::Gems, gems);
            EXPECT_FALSE(lm.showCoinAnim);
        }
        EXPECT_TRUE(popup->activeSelf());
    }
}

TEST(LevelManagerEnd, TimedLevelCountsDownWhilePlaying) {
    FlowWorld w;
    nlohmann::json level = FlowWorld::Level({kStill}, 5);
    level["limitType"] = "TIME";
    w.WriteAsset("Levels/Level_1", level);
    w.BuildGameScene();
    w.engine().RunFrames(1);
    w.engine().events().Emit("PlayerFirstPlayGame");
    ASSERT_TRUE(w.engine().RunUntil([&] { return w.lm().gameStatus() == GameState::Playing; }, 1200));
    const int before = w.lm().levelData.Limit();
    // Somewhat over two seconds, with a loose bound of one step, so the test does not depend on
    // where in a second the count began.
    w.engine().RunSeconds(2.05);
    EXPECT_LE(w.lm().levelData.Limit(), before - 1);
    // Nobody plays and the targets stay open, so the level fails once the time is used up.
    EXPECT_TRUE(w.engine().RunUntil([&] { return w.lm().gameStatus() == GameState::PreFailed; }, 60 * 10));
    EXPECT_EQ(w.lm().levelData.Limit(), 0);
}

}  // namespace
