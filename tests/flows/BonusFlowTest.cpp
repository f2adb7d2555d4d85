#include <gtest/gtest.h>

#include "flows/HeadlessFlow.h"
#include "zestora/core/PrefKeys.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

using namespace headlessflow;
using Zestora::Scripts::Core::LevelManager;

// Two colours in pairs: no line anywhere, and 2,0,D lines up three of each colour in rows 0 and 1.
const std::vector<std::string> kPairs = {".0 .0 .1 .1 .0 .0", ".1 .1 .0 .0 .1 .1", ".0 .0 .1 .1 .0 .0",
                                         ".1 .1 .0 .0 .1 .1", ".0 .0 .1 .1 .0 .0", ".1 .1 .0 .0 .1 .1"};

// On two colours every blast of the bonus leaves runs that make new special pieces, and every
// refill lines up again; the sequence still ends, and the level stores its result.
TEST(BonusFlow, ATwoColourLevelWonByOneSwapReachesWinWithItsResultStored) {
    for (std::uint64_t seed = 0; seed < 30; ++seed) {
        HeadlessLevel game({.level = 1, .levelFile = OneFieldLevel(kPairs, 2, 20, 0, 3), .seed = seed});
        StartLevel(game);
        ASSERT_TRUE(SwapGesture::Perform(game.engine(), *game.field(), {2, 0, 'D'}));
        const LevelManager& lm = game.controller();
        double bonusStarted = -1;
        const bool won = RunUntil(
            game, 300, [&] { return lm.gameStatus() == GameState::Win; },
            [&] {
                if (bonusStarted < 0 && lm.gameStatus() == GameState::PreWinAnimations)
                    bonusStarted = game.seconds();
            });
        ASSERT_TRUE(won) << "seed " << seed << ": the level never reached Win";
        ASSERT_GE(bonusStarted, 0) << "seed " << seed << ": no bonus sequence";
        EXPECT_LT(game.seconds() - bonusStarted, 60)
            << "seed " << seed << ": the bonus sequence took minutes";
        EXPECT_EQ(lm.levelData.Limit(), 0) << "seed " << seed << ": the moves left went into the bonus";
        engine::Prefs& prefs = game.engine().prefs();
        EXPECT_GE(lm.stars, 1) << "seed " << seed;
        EXPECT_EQ(prefs.GetInt("Level.001.StarsCount", 0), lm.stars) << "seed " << seed;
        EXPECT_EQ(prefs.GetInt("Score1", 0), LevelManager::GetScore()) << "seed " << seed;
        EXPECT_EQ(prefs.GetInt(PrefKeys::ReachedLevel, 0), 2) << "seed " << seed;
    }
}

}  // namespace

namespace {

// Four pieces in the corners of a field of holes: no run can form, so the bonus has nothing to
// cascade and lasts what its steps give.
const std::vector<std::string> kCorners = {".0 _ .1", "_ _ _", ".1 _ .0"};

// The steps: a striped piece for each move left, 0.3 s apart (no trail to wait for without the
// trail's template); each striped piece fired 0.1 s after the one before; one resolution of the
// board (the beams, the falls of at most two squares); then 0.1 s and the banner's 0.5 s.
TEST(BonusFlow, TheBonusOfALevelWithMovesLeftLastsWhatItsStepsGive) {
    for (const int movesLeft : {0, 1, 3}) {
        for (std::uint64_t seed = 0; seed < 5; ++seed) {
            HeadlessLevel game({.level = 1, .levelFile = OneFieldLevel(kCorners, 2, 10, 0, 1), .seed = seed});
            StartLevel(game);
            LevelManager& lm = game.controller();
            lm.SetLimit(movesLeft);
            const double started = game.seconds();
            lm.gameStatus(GameState::PreWinAnimations);
            ASSERT_TRUE(RunUntil(game, 60, [&] { return lm.gameStatus() == GameState::Win; }))
                << movesLeft << " moves left, seed " << seed;
            constexpr double kOneResolution = 0.6, kFrame = 1.0 / 60;
            const double steps = movesLeft * (0.3 + 0.1) + (movesLeft > 0 ? kOneResolution : 0) + 0.6;
            EXPECT_LE(game.seconds() - started, steps + 2 * kFrame)
                << movesLeft << " moves left, seed " << seed;
            EXPECT_GE(game.seconds() - started, movesLeft * 0.3 + 0.6 - kFrame);
            EXPECT_EQ(lm.levelData.Limit(), 0);
        }
    }
}

}  // namespace
