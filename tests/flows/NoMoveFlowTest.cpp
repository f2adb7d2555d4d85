#include <gtest/gtest.h>

#include "flows/HeadlessFlow.h"

namespace {

using namespace headlessflow;

// The move finder looks one second after play starts. The player keeps trying swaps that glide
// back meanwhile, so its look meets locked input; once the player stops, the board that has no
// move is still shuffled.
TEST(NoMoveFlow, SwapsThatGlideBackWhileTheFinderLooksStillEndInAShuffle) {
    nlohmann::json level = ReadLevelFixture("no_move.json");
    level["fields"][0]["noRegenLevel"] = false;
    HeadlessLevel game({.level = 1, .levelFile = level, .seed = 3, .skipIdle = false});
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    const double playStarted = game.seconds();
    auto& lm = game.controller();
    const auto before = State(game)["board"];
    bool shuffled = false;
    const auto watch = [&] { shuffled = shuffled || lm.gameStatus() == GameState::RegenLevel; };
    bool metLockedInput = false;
    const auto searchSecond = [&] {
        watch();
        // The finder's first look falls one second after play started.
        const double sincePlay = game.seconds() - playStarted;
        if (sincePlay > 0.98 && sincePlay < 1.05 && lm.DragBlocked()) metLockedInput = true;
    };
    const SwapMove swaps[] = {{0, 0, 'R'}, {1, 1, 'D'}, {2, 0, 'D'}, {0, 2, 'R'}};
    for (const SwapMove& swap : swaps) {
        ASSERT_TRUE(SwapGesture::Perform(game.engine(), *game.field(), swap)) << swap.Text();
        searchSecond();
        ASSERT_TRUE(RunUntil(
            game, 5, [&] { return !lm.DragBlocked(); }, searchSecond))
            << swap.Text();
        EXPECT_EQ(lm.MoveID(), 0) << swap.Text() << " makes no line, so it glides back";
    }
    ASSERT_TRUE(metLockedInput) << "the swaps no longer cover the finder's first look";
    EXPECT_FALSE(shuffled) << "nothing is shuffled while the player swaps";
    EXPECT_EQ(State(game)["board"], before);

    ASSERT_TRUE(RunUntil(
        game, 10, [&] { return shuffled; }, watch))
        << "the board without a move was never shuffled";
    ASSERT_TRUE(
        RunUntil(game, 10, [&] { return lm.gameStatus() == GameState::Playing && !lm.DragBlocked(); }));
    EXPECT_NE(State(game)["board"], before) << "fresh pieces";
}

}  // namespace
