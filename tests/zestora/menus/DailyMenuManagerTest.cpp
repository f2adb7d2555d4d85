/*
 * Checks when the daily reward is due and in which order the popups follow it when the player
 * enters the map. The order is reward panel, bonus wheel, sale popup for players far enough on,
 * then start menu, and closing one step leads to the next. The device clock is tied to the
 * engine's clock, so running the engine also moves the date on.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/ui/UiButton.h"
#include "support/RewardGame.h"
#include "tavorin/menus/bonusspin/BonusSpinManager.h"
#include "tavorin/popups/MapScreen.h"
#include "tavorin/popups/pops/ShengDanPanelPop.h"
#include "zestora/core/InitScript.h"
#include "zestora/menus/DailyMenuManager.h"
#include "zestora/menus/DailyRewardPanel.h"
#include "zestora/system/DateTimeText.h"
#include "zestora/system/MenuReference.h"
#include "zestora/system/ServerTime.h"

namespace {

using Tavorin::Scripts::Menus::BonusSpin::BonusSpinManager;
using Tavorin::Scripts::Popups::MapScreen;
using Tavorin::Scripts::Popups::ShengDanPanelPop;
using Zestora::Scripts::Menus::DailyMenuManager;
using Zestora::Scripts::Menus::DailyRewardPanel;
using Zestora::Scripts::System::DateTime;
using Zestora::Scripts::System::DateTimeText;
using Zestora::Scripts::System::MenuReference;
using Zestora::Scripts::System::ServerTime;

// The rule goes by the time between the two dates and not by the calendar: 23 hours before 10:00
// is already the previous day, yet no reward is due, while 24 hours is enough. A stored date that
// lies ahead is tolerated by an hour but not by 30. Empty, zero and unreadable texts all count as
// due.
TEST(DailyMenuManager, TheDayRule) {
    const DateTime now = DateTimeText::Make(2026, 12, 24, 10, 0, 0);
    const long long at = now.time_since_epoch().count();
    const struct {
        std::string stored;
        bool due;
    } cases[] = {{"", true},
                 {DateTimeText::ZeroDateText(), true},
                 {"not a date", true},
                 {DateTimeText::Format(now - std::chrono::hours{24}), true},
                 {DateTimeText::Format(now - std::chrono::hours{23}), false},
                 {DateTimeText::Format(now), false},
                 {DateTimeText::Format(now + std::chrono::hours{1}), false},
                 {DateTimeText::Format(now + std::chrono::hours{30}), true}};
    for (const auto& c : cases) EXPECT_EQ(DailyMenuManager::RewardDue(c.stored, at), c.due) << c.stored;
}

// The game scene of a returning player entering the map, on a device clock that runs with the game.
class DailyFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The date is the fixed start plus the whole seconds the engine has run; fractions are cut
        // off.
        ServerTime::deviceNowOverride = [this] {
            return start + std::chrono::seconds{static_cast<long long>(game.engine().clock().time())};
        };
    }

    // Progress and the last reward date are stored before the scene opens, because the entry
    // sequence reads them. The wait afterwards gives the first popup time to appear.
    void Enter(int won, const std::string& dateReward) {
        game.Won(won, 2);
        game.prefs().SetString(DailyMenuManager::kDateRewardKey, dateReward);
        game.Open();
        game.engine().RunSeconds(0.6);
    }
    // The parents count as well: a panel under an inactive parent is not shown.
    static bool Shown(const engine::Handle<engine::GameObject>& ref) {
        return ref.get() && ref.get()->activeInHierarchy();
    }
    static MenuReference& Menus() { return *MenuReference::THIS; }
    DailyRewardPanel& Panel() { return *Menus().Daily.get()->GetComponent<DailyRewardPanel>(); }
    // Presses the button and waits a little longer than the flight, after which the panel has
    // closed and the next step has begun.
    void Collect() {
        Panel().collectButton.get()->GetComponent<engine::UiButton>()->OnClick();
        game.engine().RunSeconds(DailyRewardPanel::kFlightSeconds + 0.2);
    }
    std::size_t SalePopups() {
        std::size_t n = 0;
        // Entries whose popup is already gone are skipped.
        for (const auto& p : MapScreen::THIS->CurrentPopups)
            if (p.get() && p.get()->GetComponent<ShengDanPanelPop>()) ++n;
        return n;
    }

    DateTime start = DateTimeText::Make(2026, 12, 24, 10, 0, 0);
    rewards_test::RewardGame game;
    engine::LogCapture log;
};

TEST_F(DailyFlowTest, FirstEntryOfTheDayGoesFromTheRewardThroughTheWheelToTheStartMenu) {
    Enter(2, DateTimeText::Format(start - std::chrono::hours{25}));
    ASSERT_TRUE(Shown(Menus().Daily));
    EXPECT_FALSE(Shown(Menus().MenuPlay)) << "the map step waits behind the daily reward";
    const int gems = Zestora::Scripts::Core::InitScript::Gems;
    // Claims directly and then once more through the button. The balance below may rise by only
    // one day's gems, so the second claim must pay nothing.
    Panel().Collect();
    Collect();
    EXPECT_FALSE(Shown(Menus().Daily));
    EXPECT_TRUE(log.Contains("daily 关闭"));
    // The first day pays entry 0 of the table, after which the stored day is 1.
    EXPECT_EQ(Zestora::Scripts::Core::InitScript::Gems, gems + DailyRewardPanel::kGems[0]);
    const auto stored = DateTimeText::Parse(game.prefs().GetString(DailyMenuManager::kDateRewardKey));
    ASSERT_TRUE(stored.has_value());
    // The engine has run for a few seconds since the start, so the stored date can't match it
    // exactly.
    EXPECT_LT(std::chrono::abs(*stored - start), std::chrono::seconds{10});
    EXPECT_EQ(game.prefs().GetInt(DailyRewardPanel::kDayKey, 0), 1);
    // The day's free spin is offered, and closing the wheel opens the start menu without the sale.
    ASSERT_TRUE(Shown(BonusSpinManager::THIS->BonusSpinPanel));
    BonusSpinManager::THIS->CloseOnClick();
    game.engine().RunSeconds(0.6);
    EXPECT_EQ(SalePopups(), 0u);
    EXPECT_TRUE(Shown(Menus().MenuPlay));
}

TEST_F(DailyFlowTest, FromLevelFiveTheSalePopupComesBeforeTheStartMenu) {
    // Six levels won instead of two is what brings in the sale popup; the empty date makes the
    // reward due.
    Enter(6, "");
    ASSERT_TRUE(Shown(Menus().Daily));
    Collect();
    ASSERT_TRUE(Shown(BonusSpinManager::THIS->BonusSpinPanel));
    BonusSpinManager::THIS->CloseOnClick();
    game.engine().RunSeconds(0.3);
    ASSERT_EQ(SalePopups(), 1u);
    EXPECT_FALSE(Shown(Menus().MenuPlay));
    MapScreen::THIS->CurrentPopups.back().get()->GetComponent<ShengDanPanelPop>()->OnCloseButtonPressed();
    // The menu must still be hidden after 0.3 seconds and visible after 0.7, which brackets the
    // length of the close animation.
    game.engine().RunSeconds(0.3);
    EXPECT_FALSE(Shown(Menus().MenuPlay)) << "the start menu waits for the close animation";
    game.engine().RunSeconds(0.4);
    EXPECT_TRUE(Shown(Menus().MenuPlay));
}

TEST_F(DailyFlowTest, ASecondEntryOnTheSameDayShowsNothingOfTheSequence) {
    Enter(2, "");
    ASSERT_TRUE(Shown(Menus().Daily));
    Collect();
    BonusSpinManager::THIS->CloseOnClick();
    game.engine().RunSeconds(0.6);
    // Drops the closing message of the first entry, so that the check below sees only the second
    // one.
    log.Clear();
    // A minute is far below the 24 hours the rule asks for, so reloading the scene must not offer
    // the reward again.
    game.engine().RunSeconds(60);
    game.engine().LoadSceneNow("game");
    game.engine().RunSeconds(1.5);
    EXPECT_FALSE(Shown(Menus().Daily));
    EXPECT_FALSE(Shown(BonusSpinManager::THIS->BonusSpinPanel));
    EXPECT_FALSE(log.Contains("daily 关闭"));
    EXPECT_EQ(game.prefs().GetInt(DailyRewardPanel::kDayKey, 0), 1);
}

TEST_F(DailyFlowTest, MapEntriesWhileTheTimeIsLateRunTheSequenceOnce) {
    game.Won(2, 2);
    game.prefs().SetString(DailyMenuManager::kDateRewardKey, "");
    game.Open();
    game.engine().RunSeconds(0.6);
    // The entry has already opened the panel. Its follow-up is removed before the panel is hidden,
    // so that hiding it doesn't start the wheel. Nothing was collected, so the reward is still
    // due.
    DailyMenuManager::THIS->CloseAction = nullptr;
    Menus().Daily.get()->SetActive(false);
    log.Clear();
    ServerTime::THIS->dateReceived = false;
    // Without a received date each call can only wait. The three calls must end up as one pending
    // request.
    for (int i = 0; i < 3; ++i) DailyMenuManager::THIS->ShowDailyReward();
    EXPECT_FALSE(Shown(Menus().Daily));
    ServerTime::THIS->dateReceived = true;
    ServerTime::OnDateReceived.Raise();
    // A second date event must not start the sequence again; the single closing message counted
    // below proves it.
    ServerTime::OnDateReceived.Raise();
    ASSERT_TRUE(Shown(Menus().Daily));
    Collect();
    EXPECT_EQ(log.Count("daily 关闭"), 1u);
}

}  // namespace
