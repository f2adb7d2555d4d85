/*
 * Presses the buttons of the popups that end a level and checks what they do to progress, gems,
 * lives, the move limit and the game status. MenuWorld supplies the level, the menus and a list of
 * the statuses passed through; a test notes the length of that list, acts, and compares what was
 * added. Winning leads to the map with the progress moved on, losing leads to a retry or the map,
 * and the continue offer either resumes the level or ends it.
 */
#include <gtest/gtest.h>

#include "zestora/core/CrosssceneData.h"
#include "zestora/core/LevelRestart.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/menus/MenuWidgets.h"
#include "zestora/menus/MenuWorld.h"
#include "zestora/menus/PreFailed.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace menutest {
namespace {

struct ProgressCase {
    // The level just won, followed by what is stored beforehand and the two values expected after
    // Continue.
    int level;
    int storedNext;  // -1: never stored
    int openLevel;
    // The larger of the stored value and level + 1, so replaying an old level never takes progress
    // back.
    int nextLevel;
};

class MenuCompleteProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(MenuCompleteProgress, ContinueMovesTheProgressOnAndGoesToTheMap) {
    const ProgressCase c = GetParam();
    MenuWorld m;
    m.w.lm().currentLevel = c.level;
    // For -1 the key stays unset, which covers a player with no stored progress.
    if (c.storedNext >= 0) m.w.prefs().SetInt(PrefKeys::NextLevel, c.storedNext);
    m.Show(*m.menus().MenuComplete.get());
    m.Press(*m.menus().MenuComplete.get(), "Image/Continue");
    EXPECT_FALSE(m.menus().MenuComplete->activeSelf());
    EXPECT_EQ(m.w.prefs().GetInt(PrefKeys::OpenLevel, 0), c.openLevel);
    EXPECT_EQ(m.w.prefs().GetInt(PrefKeys::NextLevel, 0), c.nextLevel);
    EXPECT_TRUE(Core::CrosssceneData::openNextLevel);
    EXPECT_EQ(m.mapLoads, 1);
}

// Winning level 9 at the front moves both values to 10. Replaying level 6 with 8 stored opens 7
// but keeps 8. A first win on level 1 with nothing stored gives 2 and 2.
INSTANTIATE_TEST_SUITE_P(Cases, MenuCompleteProgress,
                         ::testing::Values(ProgressCase{9, 9, 10, 10}, ProgressCase{6, 8, 7, 8},
                                           ProgressCase{1, -1, 2, 2}));

TEST(MenuComplete, ShowsScoreAndLightsTheEarnedStars) {
    MenuWorld m;
    LevelManager::SetScore(4321);
    m.w.lm().stars = 2;
    m.Show(*m.menus().MenuComplete.get());
    m.w.engine().RunSeconds(1.0);
    engine::GameObject& popup = *m.menus().MenuComplete.get();
    EXPECT_EQ(popup.Find("Image/Score/Value")->GetComponent<engine::UiText>()->text, "4321");
    // Stars are named from 1, and an earned one is recognised by its gold colour.
    auto lit = [&](int i) {
        return popup.Find("Image/Stars/Star" + std::to_string(i))->GetComponent<engine::UiImage>()->color ==
               Menus::MenuLook::kGold;
    };
    EXPECT_TRUE(lit(1));
    EXPECT_TRUE(lit(2));
    EXPECT_FALSE(lit(3));
    // The controller writes into these children.
    EXPECT_NE(popup.Find("Gems/Image/Gems"), nullptr);
    EXPECT_NE(popup.Find("Image/WinGetCoinText"), nullptr);
    EXPECT_NE(popup.Find("Image/CoinIcon"), nullptr);
    EXPECT_NE(popup.Find("Image/CoinAnimEnd"), nullptr);
}

TEST(MenuComplete, TheGemPillShowsTheRealBalance) {
    for (int balance : {0, 15, 20, 21, 340}) {
        MenuWorld m;
        // The balance has to be set first, as WinDoSomething() is what writes it into the pill.
        Core::InitScript::Gems = balance;
        m.w.lm().WinDoSomething();
        const auto* pill = m.menus().MenuComplete->Find("Gems/Image/Gems")->GetComponent<engine::UiText>();
        EXPECT_EQ(pill->text, std::to_string(balance));
    }
}

TEST(MenuFailed, RetryGoesThroughTheMapAndRestartsSpendingALife) {
    MenuWorld m;
    m.PlayToPlaying();
    // Read once the level is running, so the difference at the end is the cost of the retry alone.
    const int lives = Core::InitScript::lifes();
    m.Show(*m.menus().MenuFailed.get());
    const std::size_t before = m.w.states.size();
    m.Press(*m.menus().MenuFailed.get(), "Panel/Retry");
    ASSERT_FALSE(m.StatesSince(before).empty());
    // Only the first status is compared, because the restart passes through more of them on its
    // way back to Playing.
    EXPECT_EQ(m.StatesSince(before).front(), GameState::Map);
    // LevelManager::THIS can be null while the restart is under way, so it is tested in each round
    // before its status is read.
    ASSERT_TRUE(m.w.engine().RunUntil(
        [&] { return LevelManager::THIS && LevelManager::THIS->gameStatus() == GameState::Playing; }, 1200));
    EXPECT_EQ(Core::InitScript::lifes(), lives - 1);
}

TEST(MenuFailed, MapButtonSetsTheMapStateAndLoadsTheMap) {
    MenuWorld m;
    m.PlayToPlaying();
    const int lives = Core::InitScript::lifes();
    m.Show(*m.menus().MenuFailed.get());
    const std::size_t before = m.w.states.size();
    m.Press(*m.menus().MenuFailed.get(), "Panel/Map");
    // Going to the map sets this one status and, unlike a retry, costs no life.
    EXPECT_EQ(m.StatesSince(before), std::vector<GameState>{GameState::Map});
    EXPECT_EQ(m.mapLoads, 1);
    EXPECT_EQ(Core::InitScript::lifes(), lives);
}

// A level that has run out of moves with the offer open. SetFailed() picks the ordinary variant,
// not the bomb one, before the popup is shown.
struct OutOfMoves : MenuWorld {
    OutOfMoves() {
        PlayToPlaying();
        w.lm().SetLimit(0);
        w.lm().gameStatus(GameState::PreFailed);
        offer().SetFailed();
        Show(*menus().PreFailed.get());
    }
    static Menus::PreFailed& offer() { return *menus().PreFailed->GetComponent<Menus::PreFailed>(); }
};

TEST(PreFailed, PaidContinueSpendsTheCostAndPlaysOnWithExtraMoves) {
    OutOfMoves m;
    m.wallet().SetGems(30);
    m.w.lm().FailedCost = 12;
    const std::size_t before = m.w.states.size();
    m.Press(*m.menus().PreFailed.get(), "Panel/Buttons/Continue");
    // 30 gems minus the cost of 12 leaves 18. The limit was 0, so afterwards it equals the extra
    // moves exactly.
    EXPECT_EQ(Core::InitScript::Gems, 18);
    EXPECT_EQ(m.w.lm().levelData.Limit(), m.w.lm().ExtraFailedMoves);
    EXPECT_EQ(m.StatesSince(before), (std::vector<GameState>{GameState::WaitAfterClose, GameState::Playing}));
    EXPECT_FALSE(m.menus().PreFailed->activeSelf());
}

TEST(PreFailed, ShortOfGemsOnlyShowsTheGemShop) {
    OutOfMoves m;
    // Five gems don't cover the cost. Nothing is spent or added, the status stays as it is, and
    // the offer remains open so the player can still accept it after a visit to the shop.
    m.wallet().SetGems(5);
    const std::size_t before = m.w.states.size();
    m.Press(*m.menus().PreFailed.get(), "Panel/Buttons/Continue");
    EXPECT_EQ(Core::InitScript::Gems, 5);
    EXPECT_EQ(m.w.lm().levelData.Limit(), 0);
    EXPECT_TRUE(m.StatesSince(before).empty());
    EXPECT_TRUE(m.menus().PreFailed->activeSelf());
    EXPECT_TRUE(m.gemsShop->activeSelf());
}

TEST(PreFailed, GiveUpLosesTheLevel) {
    OutOfMoves m;
    const std::size_t before = m.w.states.size();
    m.Press(*m.menus().PreFailed.get(), "Panel/Buttons/GiveUp");
    EXPECT_EQ(m.StatesSince(before), std::vector<GameState>{GameState::GameOver});
    EXPECT_TRUE(m.menus().MenuFailed->activeSelf()) << "the loss presentation follows";
}

TEST(PreFailed, VideoButtonStaysHiddenAndAVideoContinueGivesThreeMoves) {
    OutOfMoves m;
    EXPECT_FALSE(m.menus().PreFailed->Find("Panel/Buttons/VideoBtn")->activeSelf());
    // Reports a finished video directly, without pressing the button. The moves arrive after a
    // short wait, and no gems are needed.
    m.menus().PreFailed->GetComponent<Menus::AnimationEventManager>()->FailedVideoCompleted();
    m.w.engine().RunSeconds(0.4);
    EXPECT_EQ(m.w.lm().levelData.Limit(), Menus::PreFailed::kAdsExtraMoves);
    EXPECT_EQ(m.w.lm().gameStatus(), GameState::Playing);
}

TEST(PreFailed, VideoButtonWithoutAVideoOnlyHidesItself) {
    OutOfMoves m;
    // The button is hidden by default, so it is switched on by hand to be pressed. With no video
    // to play, the press must not grant a continue.
    m.menus().PreFailed->Find("Panel/Buttons/VideoBtn")->SetActive(true);
    m.Press(*m.menus().PreFailed.get(), "Panel/Buttons/VideoBtn");
    m.w.engine().RunFrames(60);
    EXPECT_EQ(m.w.lm().gameStatus(), GameState::PreFailed);
    EXPECT_TRUE(m.menus().PreFailed->activeSelf());
    EXPECT_FALSE(m.menus().PreFailed->Find("Panel/Buttons/VideoBtn")->activeSelf());
}

TEST(PreFailed, TimedLevelContinuesWithExtraSeconds) {
    nlohmann::json level = flowtest::FlowWorld::Level({kStill});
    // The limit type must be in the level data before MenuWorld loads it. It decides both the icon
    // shown and whether moves or seconds are added.
    level["limitType"] = "TIME";
    MenuWorld m(level);
    m.PlayToPlaying();
    m.w.lm().SetLimit(0);
    m.w.lm().gameStatus(GameState::PreFailed);
    m.Show(*m.menus().PreFailed.get());
    EXPECT_TRUE(m.menus().PreFailed->Find("Panel/Failed/TimeIcon")->activeSelf());
    m.wallet().SetGems(100);
    m.Press(*m.menus().PreFailed.get(), "Panel/Buttons/Continue");
    EXPECT_EQ(m.w.lm().levelData.Limit(), m.w.lm().ExtraFailedSecs);
}

TEST(PreFailed, BombVariantShowsItsOwnMessageAndKeepsTheLimit) {
    MenuWorld m;
    m.PlayToPlaying();
    m.w.lm().SetLimit(4);
    m.w.lm().gameStatus(GameState::BombFailed);
    // The bomb status opens the offer by itself after a short wait; the test never calls Show().
    m.w.engine().RunSeconds(0.8);
    ASSERT_TRUE(m.menus().PreFailed->activeSelf());
    EXPECT_TRUE(m.menus().PreFailed->Find("Panel/BombFailed")->activeSelf());
    EXPECT_FALSE(m.menus().PreFailed->Find("Panel/Failed")->activeSelf());
    m.wallet().SetGems(100);
    m.Press(*m.menus().PreFailed.get(), "Panel/Buttons/Continue");
    // The bomb ended the level with 4 moves left, so continuing gives back the same 4 and adds
    // none.
    EXPECT_EQ(m.w.lm().levelData.Limit(), 4);
    EXPECT_EQ(m.w.lm().gameStatus(), GameState::Playing);
    // The flag is cleared on continuing, so that a later offer in this level doesn't appear as the
    // bomb variant.
    EXPECT_FALSE(OutOfMoves::offer().bombFailed);
}

}  // namespace
}  // namespace menutest
