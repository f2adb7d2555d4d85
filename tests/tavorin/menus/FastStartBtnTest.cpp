/*
 * Checks the quick start button on a running map: its label shows the next level, and a press
 * opens that level's start menu. Both tests call Open first, then change preferences or press the
 * button and read the label, the log and the menu.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/ui/UiButton.h"
#include "support/RewardGame.h"
#include "tavorin/menus/FastStartBtn.h"
#include "zestora/core/LevelManager.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/menus/DailyMenuManager.h"
#include "zestora/system/DateTimeText.h"
#include "zestora/system/MenuReference.h"
#include "zestora/system/ServerTime.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

using Tavorin::Scripts::Menus::FastStartBtn;
using Zestora::Scripts::System::DateTimeText;
using Zestora::Scripts::System::ServerTime;

// The map of a player who has won `won` levels and already took today's daily reward.
class FastStartBtnTest : public ::testing::Test {
protected:
    void Open(int won) {
        game.Won(won, 3);
        // Written before the game opens, because the map reads its preferences as it comes up.
        game.prefs().SetString(Zestora::Scripts::Menus::DailyMenuManager::kDateRewardKey,
                               DateTimeText::Format(ServerTime::DeviceNow()));
        game.Open();
        game.engine().RunSeconds(0.6);
    }
    // Looks the button up anew on each call and dereferences it unchecked, so Open has to come
    // first.
    FastStartBtn& Button() { return *game.engine().Find("FastStartBtn")->GetComponent<FastStartBtn>(); }
    std::string Label() { return Button().btnText.get()->text; }

    rewards_test::RewardGame game;
    engine::LogCapture log;
};

TEST_F(FastStartBtnTest, ShowsTheNextLevelAndRefreshesOnEveryMapState) {
    Open(6);
    EXPECT_EQ(Label(), "7");
    game.prefs().SetInt(PrefKeys::NextLevel, 8);
    // Changing the preference alone leaves the label as it was; it takes the map state event to
    // refresh it.
    EXPECT_EQ(Label(), "7");
    Zestora::Scripts::Core::LevelManager::OnMapState.Raise();
    EXPECT_EQ(Label(), "8");
    EXPECT_EQ(Button().willGotoLevelNum, 8);
}

TEST_F(FastStartBtnTest, APressOpensTheStartMenuOfThatLevel) {
    Open(3);
    auto* menus = Zestora::Scripts::System::MenuReference::THIS;
    // The menu is hidden and the open level set to 1, so the menu showing and the 4 found later
    // must both come from the press.
    menus->MenuPlay.get()->SetActive(false);
    game.prefs().SetInt(PrefKeys::OpenLevel, 1);
    Button().gameObject().GetComponent<engine::UiButton>()->OnClick();
    game.engine().RunFrames(2);
    EXPECT_EQ(game.prefs().GetInt(PrefKeys::OpenLevel, 0), 4);
    EXPECT_TRUE(log.Contains("开启关卡:4"));
    EXPECT_TRUE(log.Contains("OnLevelSelected number:4"));
    EXPECT_TRUE(menus->MenuPlay.get()->activeSelf());
}

}  // namespace
