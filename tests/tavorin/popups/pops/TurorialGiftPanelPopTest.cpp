/*
 * Opens the gift popup in a running game, checks which picture initPanel chooses for a level, and
 * then closes it to see the start menu come up. The game has to be open before the popup, because
 * MapScreen::THIS and MenuReference::THIS are both used to reach the scene.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/RewardGame.h"
#include "tavorin/popups/MapScreen.h"
#include "tavorin/popups/pops/TurorialGiftPanelPop.h"
#include "zestora/core/CrosssceneData.h"
#include "zestora/menus/DailyMenuManager.h"
#include "zestora/system/DateTimeText.h"
#include "zestora/system/MenuReference.h"
#include "zestora/system/ServerTime.h"

namespace {

using Tavorin::Scripts::Popups::MapScreen;
using Tavorin::Scripts::Popups::TurorialGiftPanelPop;
using Zestora::Scripts::System::DateTimeText;

TEST(TurorialGiftPanelPop, ShowsTheGiftOfItsLevelAndOpensTheStartMenuWhenClosed) {
    rewards_test::RewardGame game;
    game.Won(3, 3);
    game.prefs().SetString(Zestora::Scripts::Menus::DailyMenuManager::kDateRewardKey,
                           DateTimeText::Format(Zestora::Scripts::System::ServerTime::DeviceNow()));
    game.Open();
    game.engine().RunSeconds(0.6);
    auto* menus = Zestora::Scripts::System::MenuReference::THIS;
    // Switched off first, so finding it active at the end can only be the work of the close.
    menus->MenuPlay.get()->SetActive(false);
    TurorialGiftPanelPop* pop = nullptr;
    MapScreen::THIS->OpenPopup<TurorialGiftPanelPop>(TurorialGiftPanelPop::kPath,
                                                     [&pop](TurorialGiftPanelPop& p) { pop = &p; });
    game.engine().RunFrames(3);
    ASSERT_NE(pop, nullptr);
    ASSERT_FALSE(pop->Chuizi.empty());
    // If both pictures were the same, the cases below would pass whatever initPanel did.
    ASSERT_NE(pop->Chuizi, pop->Bombl);
    // Levels 11 and 12 start from the other picture, so a change must be seen. Level 13 is tried
    // from both, which shows that it leaves the picture as it was.
    const struct {
        int level;
        std::string before, after;
    } cases[] = {{11, pop->Bombl, pop->Chuizi},
                 {12, pop->Chuizi, pop->Bombl},
                 {13, pop->Bombl, pop->Bombl},
                 {13, pop->Chuizi, pop->Chuizi}};
    for (const auto& c : cases) {
        pop->boostImg.get()->Set(c.before);
        pop->initPanel(c.level);
        EXPECT_EQ(pop->boostImg.get()->sprite(), c.after) << "level " << c.level;
    }
    // Set before the close button is pressed, since the start menu is expected as a result of that
    // close; 0.7 seconds leave time for the popup to go.
    Zestora::Scripts::Core::CrosssceneData::openNextLevel = true;
    pop->OnCloseButtonPressed();
    game.engine().RunSeconds(0.7);
    EXPECT_TRUE(menus->MenuPlay.get()->activeSelf());
    EXPECT_TRUE(MapScreen::THIS->CurrentPopups.empty());
}

}  // namespace
