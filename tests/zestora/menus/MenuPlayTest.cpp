/*
 * Drives the play menu through its own buttons and checks what reaches the level manager, the
 * wallet and the shops. OpenMenuPlay loads the level before it shows the menu, and presses go
 * through MenuWorld::Press, which also waits out the closing animation. To prove that a press
 * started or did not start the level, a test notes the length of the recorded state list first and
 * then looks at the states added after it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "zestora/menus/BoostShop.h"
#include "zestora/menus/MenuPlay.h"
#include "zestora/menus/MenuWorld.h"

namespace menutest {
namespace {

using Zestora::Scripts::Level::BoostType;

struct OpenMenuPlay : MenuWorld {
    OpenMenuPlay() {
        w.lm().LoadLevel();
        Show(*menus().MenuPlay.get());
    }
    engine::GameObject& menu() { return *menus().MenuPlay.get(); }
};

TEST(MenuPlay, PlaySpendsALifeAndStartsTheLevel) {
    OpenMenuPlay m;
    ASSERT_EQ(m.w.lm().gameStatus(), GameState::Map);
    const int lives = Core::InitScript::lifes();
    const std::size_t before = m.w.states.size();
    m.Press(m.menu(), "Panel/Play");
    EXPECT_FALSE(m.menu().activeSelf());
    EXPECT_EQ(Core::InitScript::lifes(), lives - 1);
    // The whole list since the press is searched because the game may move on from PrepareGame
    // during the 0.4 seconds that Press runs, so the current status alone would not prove it.
    const std::vector<GameState> states = m.StatesSince(before);
    EXPECT_NE(std::find(states.begin(), states.end(), GameState::PrepareGame), states.end());
}

TEST(MenuPlay, PlayWithoutLivesOpensTheLifeShopInstead) {
    OpenMenuPlay m;
    // The lives drop to 0 after the menu has opened, so the button has to look at the count at the
    // moment of the press.
    Core::InitScript::lifes(0);
    const std::size_t before = m.w.states.size();
    m.Press(m.menu(), "Panel/Play");
    EXPECT_TRUE(m.StatesSince(before).empty()) << "the level does not start";
    EXPECT_TRUE(m.menus().LiveShop->activeSelf());
}

TEST(MenuPlay, ShowsTheLevelNumberAndStarGoals) {
    OpenMenuPlay m;
    auto text = [&](const char* path) { return m.menu().Find(path)->GetComponent<engine::UiText>()->text; };
    EXPECT_EQ(text("Panel/Header/Title"), "Level 1");
    EXPECT_EQ(text("Panel/Stars/Score1"), "100");
    EXPECT_EQ(text("Panel/Stars/Score3"), "300");
    EXPECT_TRUE(m.menu().Find("Panel/Targets/Target1")->activeSelf());
    EXPECT_EQ(text("Panel/Targets/Target1/Count"), "5");
    EXPECT_FALSE(m.menu().Find("Panel/Targets/Target2")->activeSelf());
}

TEST(MenuPlay, OpeningClearsThreeChoicesButKeepsMarmalade) {
    MenuWorld m;
    LevelManager& lm = m.w.lm();
    // The counts are set before the menu is shown, because it is the opening that resets them.
    // OpenMenuPlay would open it too early.
    lm.BoostPackage = 2;
    lm.BoostColorfullBomb = 1;
    lm.BoostStriped = 2;
    lm.BoostMarmalade = 1;
    m.Show(*m.menus().MenuPlay.get());
    EXPECT_EQ(lm.BoostPackage, 0);
    EXPECT_EQ(lm.BoostColorfullBomb, 0);
    EXPECT_EQ(lm.BoostStriped, 0);
    EXPECT_EQ(lm.BoostMarmalade, 1);
}

// The pointer to member lets one test body read a different counter for each boost. The last field
// is the count that one press sets, 2 for packages and stripes and 1 for the other two.
struct ChoiceCase {
    BoostType type;
    int LevelManager::*field;
    int checked;
};

class MenuPlayChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(MenuPlayChoice, OwnedBoostTogglesItsCountAndAMissingOneOpensTheShop) {
    const ChoiceCase c = GetParam();
    OpenMenuPlay m;
    const std::string path = "Panel/Boosts/" + std::string(BoostTypeName(c.type));
    m.Press(m.menu(), path);
    EXPECT_EQ(m.w.lm().*c.field, 0) << "none owned: nothing is checked";
    ASSERT_TRUE(m.menus().BoostShop->activeSelf());
    EXPECT_EQ(Menus::BoostShop::THIS->boost(), c.type);
    // Closed by hand, so that the presses below start again from the play menu with no shop open.
    m.menus().BoostShop->SetActive(false);

    // Puts one boost in the wallet, which is the count still expected after both presses.
    m.wallet().BuyBoost(c.type, 0, 1);
    m.Press(m.menu(), path);
    EXPECT_EQ(m.w.lm().*c.field, c.checked);
    EXPECT_TRUE(m.menu().Find(path + "/Check")->activeSelf());
    m.Press(m.menu(), path);
    EXPECT_EQ(m.w.lm().*c.field, 0);
    EXPECT_EQ(m.wallet().BoostCount(c.type), 1) << "choosing spends nothing; the level start does";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuPlayChoice,
    ::testing::Values(ChoiceCase{BoostType::Packages, &LevelManager::BoostPackage, 2},
                      ChoiceCase{BoostType::MulticolorCandy, &LevelManager::BoostColorfullBomb, 1},
                      ChoiceCase{BoostType::Stripes, &LevelManager::BoostStriped, 2},
                      ChoiceCase{BoostType::Marmalade, &LevelManager::BoostMarmalade, 1}));

TEST(MenuPlay, CloseButtonOnlyHidesTheMenu) {
    OpenMenuPlay m;
    const std::size_t before = m.w.states.size();
    m.Press(m.menu(), "Panel/Close");
    EXPECT_FALSE(m.menu().activeSelf());
    EXPECT_TRUE(m.StatesSince(before).empty());
}

}  // namespace
}  // namespace menutest
