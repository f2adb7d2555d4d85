/*
 * Checks what the map shows after a level: a gift, a spin or sale offer, or the next level's start
 * menu. AfterWin stores the due level and raises a static flag; fivePanel then works through the
 * offers, while ShowMenuPlay opens the menu and uses up the flag. The fakes stand behind static
 * interface pointers, record what they are asked to open and keep the callbacks, so a test decides
 * when a popup has opened or closed.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "zestora/core/IBonusSpin.h"
#include "zestora/core/ITutorialGifts.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/core/WalletFixture.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/system/IPopupScreen.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace wallet_test {
namespace {

using Zestora::Scripts::Core::IBonusSpin;
using Zestora::Scripts::Core::ITurorialGiftPanelPop;
using Zestora::Scripts::Core::ITutorialGifts;
using Zestora::Scripts::System::IPopupScreen;

// Opens nothing by itself: it notes the path and stores the handlers, which the tests call to play
// the part of the popup.
class FakeScreen : public IPopupScreen {
public:
    std::vector<std::string> opened;
    std::function<void(engine::GameObject&)> lastOnOpened;
    std::vector<std::function<void()>> onClose;
    void OpenPopupByPath(const std::string& path,
                         std::function<void(engine::GameObject&)> onOpened) override {
        opened.push_back(path);
        lastOnOpened = std::move(onOpened);
    }
    // Constant zero, so a path requested through this fake never counts as a popup that is
    // showing.
    std::size_t OpenPopupCount() const override { return 0; }
    void AddOnClose(engine::GameObject&, std::function<void()> handler) override {
        onClose.push_back(std::move(handler));
    }
};

// Sending a gift sets the same flag that the matching query returns, so the fake remembers across
// visits that a gift was given.
class FakeTutorial : public ITutorialGifts {
public:
    bool crusherGiven = false, bombGiven = false;
    int CrusherLevel() const override { return 6; }
    int BombLevel() const override { return 11; }
    bool CrusherHadGet() override { return crusherGiven; }
    bool ExploadHadGet() override { return bombGiven; }
    void SendCrusher() override { crusherGiven = true; }
    void SendExpload() override { bombGiven = true; }
    bool OverlayActive() const override { return false; }
};

// Keeps the close action without running it, so a test can check that the menu waits until the
// panel is closed.
class FakeSpin : public IBonusSpin {
public:
    int chance = 1;
    bool videoLoaded = false;
    int shown = 0;
    std::function<void()> closeAction;
    int checkSpinChance() override { return chance; }
    bool SpinAdsIsLoaded() override { return videoLoaded; }
    void SetCloseAction(std::function<void()> action) override { closeAction = std::move(action); }
    void ShowPanel() override { ++shown; }
};

// A component that also implements the gift panel interface, so the opened callback can find it on
// the popup object and hand it the level.
class GiftPop : public engine::Component, public ITurorialGiftPanelPop {
public:
    int level = 0;
    void initPanel(int l) override { level = l; }
};

class InitScriptMapTest : public WalletFixture {
protected:
    void SetUp() override {
        WalletFixture::SetUp();
        IPopupScreen::instance = &screen;
    }
    void TearDown() override { WalletFixture::TearDown(); }
    // Creates the menu on first use and returns the same one afterwards. A test calls it before
    // the action it checks, so that the menu is already registered.
    engine::GameObject& MenuPlay() {
        MenuReference& menus = Menus();
        if (!menus.MenuPlay) {
            auto& o = Engine().activeScene().CreateObject("MenuPlay", &menus.transform());
            // Starts hidden, so finding it active later proves that the code under test opened it.
            o.SetActive(false);
            menus.MenuPlay = o.handle();
        }
        return *menus.MenuPlay.get();
    }
    // A won level was just closed: the next level's menu is due.
    void AfterWin(int openLevel) {
        Prefs().SetInt(PrefKeys::OpenLevel, openLevel);
        Prefs().SetInt(PrefKeys::NextLevel, openLevel);
        // This flag is what tells a win from a loss: the levels stored above do not open a menu
        // without it.
        CrosssceneData::openNextLevel = true;
    }

    FakeScreen screen;
    FakeTutorial tutorial;
    FakeSpin spin;
};

TEST_F(InitScriptMapTest, AfterAWinTheNextLevelsMenuOpensOnce) {
    InitScript& wallet = Wallet();
    MenuPlay();
    AfterWin(10);
    engine::LogCapture log;
    wallet.ShowMenuPlay(true);
    EXPECT_TRUE(MenuPlay().activeSelf());
    EXPECT_TRUE(log.Contains("OnLevelReached num:10"));
    EXPECT_EQ(InitScript::openLevel, 10);
    // The flag is used up by the opening, so the second call finds nothing due, even without the
    // check for other menus.
    EXPECT_FALSE(CrosssceneData::openNextLevel);
    MenuPlay().SetActive(false);
    wallet.ShowMenuPlay(false);
    EXPECT_FALSE(MenuPlay().activeSelf());
}

TEST_F(InitScriptMapTest, AfterALossNothingOpens) {
    InitScript& wallet = Wallet();
    MenuPlay();
    // Only the level is stored and the flag stays down, as after a loss, so neither entry point
    // may open the menu.
    Prefs().SetInt(PrefKeys::OpenLevel, 4);
    wallet.fivePanel();
    wallet.ShowMenuPlay(true);
    EXPECT_FALSE(MenuPlay().activeSelf());
}

TEST_F(InitScriptMapTest, AShowingMenuHoldsTheCheckedOpeningBack) {
    InitScript& wallet = Wallet();
    MenuPlay();
    // The new object is active and sits under the menus, so it counts as a menu that is showing.
    auto& daily = Engine().activeScene().CreateObject("Daily", &Menus().transform());
    Menus().Daily = daily.handle();
    AfterWin(3);
    wallet.ShowMenuPlay(true);
    EXPECT_FALSE(MenuPlay().activeSelf());
    // False skips the check for showing menus. It can still open the menu because the call that
    // was held back left the flag raised.
    wallet.ShowMenuPlay(false);
    EXPECT_TRUE(MenuPlay().activeSelf());
}

TEST_F(InitScriptMapTest, ALevelBeyondTheDefinedOnesNeverOpens) {
    InitScript& wallet = Wallet();
    MenuPlay();
    AfterWin(21);  // 20 levels are defined
    wallet.ShowMenuPlay(true);
    EXPECT_FALSE(MenuPlay().activeSelf());
}

TEST_F(InitScriptMapTest, AMapClickOpensTheLevelMenuUnlessAMenuIsInTheWay) {
    Wallet();
    MenuPlay();
    // A frame runs before the first click, so that anything set up at the start of the scene is in
    // place.
    Engine().RunFrames(1);
    auto click = [](int n) {
        Zestora::Scripts::MapScripts::LevelsMap::LevelSelected.Raise(
            nullptr, Zestora::Scripts::MapScripts::LevelReachedEventArgs{n});
    };
    Menus().LiveShop->SetActive(true);
    click(3);
    EXPECT_FALSE(MenuPlay().activeSelf());
    Menus().LiveShop->SetActive(false);
    click(3);
    EXPECT_TRUE(MenuPlay().activeSelf());
    EXPECT_EQ(Prefs().GetInt(PrefKeys::OpenLevel), 3);
    // The start menu opened by the previous click is now itself in the way, so level 4 is not
    // stored.
    click(4);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::OpenLevel), 3);
}

TEST_F(InitScriptMapTest, TheMarkersArrivalOpensTheDueMenu) {
    Wallet();
    MenuPlay();
    AfterWin(2);
    Zestora::Scripts::MapScripts::LevelsMap::OnLevelReached.Raise();
    EXPECT_TRUE(MenuPlay().activeSelf());
}

TEST_F(InitScriptMapTest, TheCrusherGiftComesBeforeAnythingElse) {
    ITutorialGifts::instance = &tutorial;
    InitScript& wallet = Wallet();
    MenuPlay();
    // Level 6 is the fake tutorial's crusher level, so the gift takes the place of the menu on
    // this visit.
    AfterWin(6);
    wallet.fivePanel();
    EXPECT_TRUE(tutorial.crusherGiven);
    ASSERT_EQ(screen.opened, std::vector<std::string>{"Popups/TurorialGiftPanelPop"});
    EXPECT_FALSE(MenuPlay().activeSelf());
    auto& popup = Engine().activeScene().CreateObject("TurorialGiftPanelPop");
    auto& gift = popup.AddComponent<GiftPop>();
    // The fake screen creates no popup, so the test builds one and runs the stored callback, which
    // passes the level to the panel.
    screen.lastOnOpened(popup);
    EXPECT_EQ(gift.level, 6);
    // Given once: the next visit goes on to the start menu.
    AfterWin(6);
    // The flag in the fake is now set, so the same level asks for no second popup and reaches the
    // menu.
    wallet.fivePanel();
    EXPECT_EQ(screen.opened.size(), 1u);
    EXPECT_TRUE(MenuPlay().activeSelf());
}

// Which of the two offers appears is drawn at random, so the test tries several seeds until it has
// seen both.
TEST_F(InitScriptMapTest, EveryFifthLevelOffersTheSpinOrTheSaleBeforeTheMenu) {
    IBonusSpin::instance = &spin;
    bool sawSpin = false, sawSale = false;
    for (std::uint64_t seed = 1; seed <= 12 && !(sawSpin && sawSale); ++seed) {
        // The seed is taken when the engine is made, so the old engine has to go before the new
        // seed can count.
        engine_.reset();
        options_.seed = seed;
        engine::Engine& e = Engine();
        e.RegisterTemplate("Popups/ShengDanPanelPop", [](engine::GameObject&) {});
        InitScript& wallet = Wallet();
        MenuPlay();
        AfterWin(10);
        // The fakes belong to the fixture and outlive the engine, so what they recorded under the
        // previous seed is cleared.
        spin.shown = 0;
        spin.closeAction = nullptr;
        screen.opened.clear();
        screen.onClose.clear();
        wallet.fivePanel();
        // In both branches the menu has to wait; it may open only once the offer is closed.
        EXPECT_FALSE(MenuPlay().activeSelf());
        if (spin.shown == 1) {
            sawSpin = true;
            ASSERT_TRUE(spin.closeAction);
            // Closing the spin panel is what leads on to the menu.
            spin.closeAction();
        } else {
            sawSale = true;
            ASSERT_EQ(screen.opened, std::vector<std::string>{"Popups/ShengDanPanelPop"});
            auto& popup = e.activeScene().CreateObject("ShengDanPanelPop");
            screen.lastOnOpened(popup);
            ASSERT_EQ(screen.onClose.size(), 1u);
            // The sale has no close action of its own; its way on to the menu is the handler added
            // to the popup once it opened.
            screen.onClose[0]();
        }
        EXPECT_TRUE(MenuPlay().activeSelf());
    }
    // Without these two checks the test would pass even if one of the offers never came up.
    EXPECT_TRUE(sawSpin);
    EXPECT_TRUE(sawSale);
}

TEST_F(InitScriptMapTest, AVideoSpinWithoutAVideoGoesStraightToTheMenu) {
    // A chance of 3 stands for a spin that needs a video, and the fake reports none loaded, so the
    // panel must not be shown.
    spin.chance = 3;
    IBonusSpin::instance = &spin;
    // With both offers blocked, the result is the same whichever one is drawn, so this test needs
    // no search over seeds.
    IPopupScreen::instance = nullptr;  // the sale draw falls back to the menu as well
    InitScript& wallet = Wallet();
    MenuPlay();
    AfterWin(15);
    wallet.fivePanel();
    EXPECT_EQ(spin.shown, 0);
    EXPECT_TRUE(MenuPlay().activeSelf());
}

TEST_F(InitScriptMapTest, MissingHelpersAreSkippedWithALogLine) {
    InitScript& wallet = Wallet();
    MenuPlay();
    // Level 6 would bring the crusher gift, but no tutorial is installed here, so the visit logs
    // that and goes on to the menu.
    AfterWin(6);
    engine::LogCapture log;
    wallet.fivePanel();
    EXPECT_TRUE(log.Contains("IOnLevelReached next_level :6"));
    EXPECT_TRUE(log.Contains("no boost tutorial"));
    EXPECT_TRUE(MenuPlay().activeSelf());
}

}  // namespace
}  // namespace wallet_test
