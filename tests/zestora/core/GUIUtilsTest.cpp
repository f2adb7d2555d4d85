/*
 * Checks when starting a level spends a life, starts without one or opens the life shop instead.
 * The tests set up the wallet and a recording controller, call the static GUIUtils methods and
 * compare lives, saved preferences, written states and the shop. Lives in memory and lives in the
 * preferences are checked separately, because they differ until a life is spent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "zestora/core/GUIUtils.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/core/WalletFixture.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace wallet_test {
namespace {

using Zestora::Scripts::Core::DebugSettings;
using Zestora::Scripts::Core::GameState;
using Zestora::Scripts::Core::LevelManager;

class GUIUtilsStart : public WalletFixture {
protected:
    // A controller that only records the states written to it.
    void Controller() {
        auto& level = Engine().activeScene().CreateObject("LevelManager").AddComponent<LevelManager>();
        level.onStateWritten = [this](GameState s) { written_.push_back(s); };
    }
    [[nodiscard]] bool LifeShopOpen() const { return MenuReference::THIS->LiveShop->activeSelf(); }

    std::vector<GameState> written_;
};

TEST_F(GUIUtilsStart, LevelStartSpendsALifeOrOpensTheLifeShop) {
    struct Case {
        const char* name;
        bool firstPlay;
        int lives;
        bool autoPlay;
        bool starts;
        int livesAfter;
    };
    const Case cases[] = {
        {"a life to spend", false, 2, false, true, 1},
        {"no life left", false, 0, false, false, 0},
        {"first play spends nothing", true, 0, false, true, 0},
        {"first play with lives", true, 3, false, true, 3},
        {"automatic play without lives", false, 0, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework runs SetUp once for the whole test, so each row rebuilds the fixture by
        // hand. The recorded states belong to this class and are cleared separately.
        TearDown();
        SetUp();
        written_.clear();
        Wallet();
        Controller();
        GUIUtils::DebugSettings = DebugSettings{.AI = c.autoPlay};
        // Changes the lives in memory but not the saved value, which remains at 5 until StartGame
        // spends one.
        InitScript::lifes(c.lives);
        GUIUtils::StartGame(c.firstPlay);
        EXPECT_EQ(InitScript::lifes(), c.livesAfter);
        // Spending 1 of 2 lives saves 1; the first play with 3 lives spends nothing, so 5 is still
        // saved although memory holds 3.
        EXPECT_EQ(Prefs().GetInt(PrefKeys::Lifes), c.livesAfter == c.lives ? 5 : c.livesAfter);
        // The controller may move on from PrepareGame by itself; what counts is that it was set.
        EXPECT_EQ(std::count(written_.begin(), written_.end(), GameState::PrepareGame), c.starts ? 1 : 0);
        EXPECT_EQ(written_.empty(), !c.starts);
        EXPECT_EQ(LifeShopOpen(), !c.starts);
    }
}

TEST_F(GUIUtilsStart, LifeShopStaysClosedAtTheCap) {
    Wallet();
    InitScript::lifes(5);
    GUIUtils::BuyLifeShop();
    // With 5 lives there is nothing to buy; one life less and the same call opens the shop.
    EXPECT_FALSE(LifeShopOpen());
    InitScript::lifes(4);
    GUIUtils::BuyLifeShop();
    EXPECT_TRUE(LifeShopOpen());
}

TEST_F(GUIUtilsStart, MissingPiecesAreSkippedWithoutStarting) {
    GUIUtils::StartGame(false);  // no wallet, no controller, no menus
    Wallet();
    InitScript::lifes(1);
    // The life is taken before the controller is looked up, so it is gone even though no level
    // starts.
    GUIUtils::StartGame(false);  // no controller: the life is spent, nothing else happens
    EXPECT_EQ(InitScript::lifes(), 0);
}

TEST_F(GUIUtilsStart, ReadsTheDebugSwitchesAtCreation) {
    Engine().activeScene().CreateObject("GUIUtils").AddComponent<GUIUtils>();
    // The setting is optional, so this tells switches that were read from switches that were never
    // set.
    ASSERT_TRUE(GUIUtils::DebugSettings.has_value());
    EXPECT_EQ(GUIUtils::THIS, Engine().Find("GUIUtils")->GetComponent<GUIUtils>());
}

}  // namespace
}  // namespace wallet_test
