/*
 * Checks that a completed purchase survives the sudden death of the game and is paid exactly once.
 * A forked child buys the pack on a temporary data folder and kills itself at one of two points;
 * the parent then starts the game on the same folder and looks at the wallet. The two processes
 * share nothing but the files in that folder, the preferences and the store's ledger.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/sdk/LocalPurchaseStore.h"
#include "support/FreshStatics.h"
#include "support/ServiceTestSupport.h"
#include "tavorin/iap/IapFixture.h"

namespace {

using engine::LocalPurchaseStore;
using Zestora::Scripts::Core::InitScript;
using Zestora::Scripts::System::ServerTime;

// Where the game is killed: once the store has the completion and before the game hears of it,
// or once the game has saved its credit and before the store lets the purchase go.
enum class KillPoint { AfterTheStoreRecorded, AfterTheGameProcessed };

class InAppsIntegrationKill : public iap_test::IapFixture, public ::testing::WithParamInterface<KillPoint> {
protected:
    // The game started on the data folder: the stored progress and the desktop store's ledger.
    LocalPurchaseStore& Start(const std::filesystem::path& dir) {
        // The preferences are opened before the shop is built, so that the wallet starts from the
        // stored progress.
        Engine().SetPrefs(engine::Prefs::Open(dir / "prefs.sqlite"));
        auto local = std::make_unique<LocalPurchaseStore>(
            std::vector<engine::LocalStoreProduct>{{"small", 0.99, "$0.99", true},
                                                   {"pack", 4.99, "$4.99", true}},
            dir);
        LocalPurchaseStore& store = *local;
        Engine().services().SetPurchases(std::move(local));
        BuildShop();
        // Gives the store frames in which to deliver a purchase left over from an earlier run,
        // since callers check the wallet right after this.
        Engine().RunFrames(2);
        return store;
    }
    void Restart(const std::filesystem::path& dir) {
        // The old engine goes before the statics are reset, and the device clock is set after the
        // reset so that the reset cannot undo it.
        engine_.reset();
        testsupport::FreshStatics::Reset();
        ServerTime::deviceNowOverride = [] { return kDeviceNow; };
        Start(dir);
    }

    // The child: buys the pack and is killed at the kill point.
    [[noreturn]] void BuyUntilKilled(const std::filesystem::path& dir) {
        LocalPurchaseStore& store = Start(dir);
        // SIGKILL cannot be caught: no destructor runs and no buffer is flushed, so just what was
        // already written remains.
        auto die = [](const engine::PurchaseRecord&) { raise(SIGKILL); };
        (GetParam() == KillPoint::AfterTheStoreRecorded ? store.onRecorded : store.onProcessed) = die;
        Button("pack").Buy();
        store.AnswerConfirmation(engine::ConfirmAnswer::Buy);
        Engine().RunFrames(3);
        // Reached when the kill point was never hit. _exit ends the child without running the test
        // framework's remaining code a second time.
        _exit(3);
    }
};

TEST_P(InAppsIntegrationKill, APurchaseCompletedBeforeAKillIsGrantedExactlyOnceAfterTheRestart) {
    sdktest::TempDir dir("iap-kill");
    // Forked before the parent opens anything in the folder, so no open database is shared by the
    // two.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) BuyUntilKilled(dir.path());
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended by itself, status " << status;

    Restart(dir.path());
    const int firstGems = 20;
    // 20 + 350 = 370 at both kill points. In one the credit comes from the store's repeated
    // delivery, in the other it was already saved and the delivery must add nothing.
    EXPECT_EQ(InitScript::Gems, firstGems + iap_test::kPack.gems);
    EXPECT_EQ(Prefs().GetInt("Bomb"), iap_test::kPack.BombCount);
    auto& store = dynamic_cast<LocalPurchaseStore&>(Engine().services().purchases());
    EXPECT_TRUE(store.unconfirmed().empty());
    Restart(dir.path());
    EXPECT_EQ(InitScript::Gems, firstGems + iap_test::kPack.gems) << "a third start grants nothing more";
}

INSTANTIATE_TEST_SUITE_P(KillPoints, InAppsIntegrationKill,
                         ::testing::Values(KillPoint::AfterTheStoreRecorded,
                                           KillPoint::AfterTheGameProcessed),
                         [](const auto& info) {
                             return info.param == KillPoint::AfterTheStoreRecorded ? "AfterTheStoreRecorded"
                                                                                   : "AfterTheGameProcessed";
                         });

}  // namespace
