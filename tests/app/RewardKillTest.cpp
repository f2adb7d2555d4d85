/*
 * Checks that a reward is paid exactly once when the game is killed in the middle of handing it
 * out. StorePlayer writes a player to a store file, KillDuring plays on that file in a forked
 * child and kills it at a chosen moment, and Restart opens the same file again in the test
 * process. Each test restarts twice, so a second payment by either restart would show in the
 * counts.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/log/Log.h"
#include "support/RewardGame.h"
#include "tavorin/levelandstarreward/StarChestManager.h"
#include "tavorin/popups/pops/StarChestPanelPop.h"
#include "tavorin/popups/pops/StarChestRewardSingle.h"
#include "tavorin/rewards/LevelChestManager.h"

namespace {

using rewards_test::RewardGame;
using Tavorin::Scripts::LevelAndStarReward::StarChestManager;

// The last line of a map entry that went all the way through.
constexpr const char* kMapEntryDone = "LevelManager: map entry done";

class RewardKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("tavorin-kill-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an earlier run could carry the same name.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // The overload with an error code does not throw on a failed removal.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    [[nodiscard]] std::string File() const { return (dir_ / "prefs.sqlite").string(); }

    // A player who has won levels 1..levels with `stars` each, stored in the file.
    void StorePlayer(int levels, int stars) {
        // This game ends with the function, before the fork, so the child builds its own instead
        // of inheriting this one.
        RewardGame game;
        game.UseStoreFile(File());
        game.Won(levels, stars);
    }

    // Plays in a child process until `drive` returns, then has the child killed right there.
    void KillDuring(const std::function<void(RewardGame&)>& drive) {
        // The child writes one byte once `drive` has returned; the parent blocks on the read, so
        // the kill needs no guessed delay.
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            {
                RewardGame game;
                game.UseStoreFile(File());
                game.Open();
                drive(game);
                const char ready = 'r';
                if (::write(pipeFds[1], &ready, 1) != 1) ::_exit(3);
                // Waiting inside the scope keeps the game's destructor from running, so nothing is
                // saved on the way out. The loop is there because pause returns after a handled
                // signal.
                for (;;) ::pause();
            }
        }
        ::close(pipeFds[1]);
        char ready = 0;
        // Gives 0 at end of file if the child died early. That works only because the parent has
        // closed its own write end.
        const bool reached = ::read(pipeFds[0], &ready, 1) == 1;
        ::kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so it no longer holds the store when the next game
        // opens it.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(pipeFds[0]);
        // Checked after the kill and the wait, so a failure here leaves no child behind.
        ASSERT_TRUE(reached) << "the child ended before the moment to kill it";
        ASSERT_TRUE(WIFSIGNALED(status));
    }

    // The game started again on the same store, its map entry run through.
    std::unique_ptr<RewardGame> Restart(engine::LogCapture& log) {
        auto game = std::make_unique<RewardGame>();
        game->UseStoreFile(File());
        game->Open();
        game->engine().RunSeconds(1.5);
        // `log` has to exist before the game opens, or the lines of the map entry would be missed.
        EXPECT_TRUE(log.Contains(kMapEntryDone));
        return game;
    }

    std::filesystem::path dir_;
};

void OpenTheFirstStarChestAndWatchTheBubbles(RewardGame& game) {
    StarChestManager::THIS->starChestIconBtnOnClick();
    game.engine().RunFrames(3);
    // The window is found from its picture, two levels up the tree, so this lookup depends on that
    // nesting.
    auto* pop = game.engine()
                    .activeScene()
                    .Find("ChestPicture")
                    ->transform()
                    .parent()
                    ->parent()
                    ->gameObject()
                    .GetComponent<Tavorin::Scripts::Popups::StarChestPanelPop>();
    pop->rewardUIList.front().get()->GetBtnOnClick();
    game.engine().RunSeconds(1.5);
}

// Six levels with 2 stars each give 12 stars. The chest takes 10, so 2 remain and no further chest
// is due.
TEST_F(RewardKillTest, AKillDuringTheStarChestBubblesPaysTheChestOnceAndTheMapEntryGoesOn) {
    StorePlayer(6, 2);
    KillDuring(OpenTheFirstStarChestAndWatchTheBubbles);
    for (int restart = 0; restart < 2; ++restart) {
        engine::LogCapture log;
        auto game = Restart(log);
        EXPECT_EQ(game->prefs().GetInt("Bomb", 0), 1);
        EXPECT_EQ(game->prefs().GetInt("ExtraMoves", 0), 1);
        EXPECT_EQ(game->prefs().GetInt(StarChestManager::LAST_GET_STAR_CHEST, -1), 1);
        EXPECT_EQ(game->prefs().GetInt(StarChestManager::EXPEND_STAR, 0), 10);
        StarChestManager& chest = *StarChestManager::THIS;
        EXPECT_FALSE(chest.isCanGetReward());
        // Asking outright for the entry already paid must not add a second bomb.
        chest.rewardByConfigIndex(0, nullptr);
        EXPECT_EQ(game->prefs().GetInt("Bomb", 0), 1);
    }
}

TEST_F(RewardKillTest, AKillBetweenTheLevelChestGrantAndItsWindowPaysOnceAndTheMapEntryGoesOn) {
    StorePlayer(9, 2);
    // Half the delay stops the child after the grant but before the window is due.
    KillDuring([](RewardGame& game) { game.engine().RunSeconds(LevelChestManager::kWindowDelay / 2); });
    for (int restart = 0; restart < 2; ++restart) {
        engine::LogCapture log;
        auto game = Restart(log);
        EXPECT_EQ(game->prefs().GetInt("Bomb", 0), 1);
        EXPECT_EQ(game->prefs().GetInt("Stripes", 0), 1);
        EXPECT_EQ(game->prefs().GetInt("LastGetLevelChest", 0), 10);
        EXPECT_EQ(game->prefs().GetInt("LEVEL_CHEST_VAULT_KEY10", 0), 1);
        // The first text says there is no chest reward, the second that it was already issued: the
        // restart must log the former and not the latter.
        EXPECT_TRUE(log.Contains("没有箱子奖励"));
        EXPECT_FALSE(log.Contains("历史发放过了"));
    }
}

}  // namespace
