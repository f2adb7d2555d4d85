/*
 * Covers the pause menu and the two gem-priced shops, from opening them to what a purchase leaves
 * in the wallet. The pause tests first play into the level, since the menu opens only there, and
 * compare the full list of states set. The shop tests set the gems, open the shop, press buy and
 * read back the gems, boosts or lives, with prices taken from the shop settings that MenuWorld
 * writes.
 */
#include <gtest/gtest.h>

#include "zestora/menus/BoostShop.h"
#include "zestora/menus/LiveShop.h"
#include "zestora/menus/MenuPause.h"
#include "zestora/menus/MenuWorld.h"

namespace menutest {
namespace {

using Zestora::Scripts::Level::BoostType;

TEST(MenuPause, OpensIntoPauseAndResumeReturnsToPlaying) {
    MenuWorld m;
    m.PlayToPlaying();
    const std::size_t before = m.w.states.size();
    Menus::MenuPause::Open();
    m.w.engine().RunSeconds(0.4);
    EXPECT_EQ(m.StatesSince(before), std::vector<GameState>{GameState::Pause});
    m.Press(Menus::MenuPause::THIS->gameObject(), "Panel/Resume");
    // The whole list is compared, so an extra or repeated state change fails the test as well.
    EXPECT_EQ(m.StatesSince(before), (std::vector<GameState>{GameState::Pause, GameState::Playing}));
    EXPECT_FALSE(Menus::MenuPause::THIS->gameObject().activeSelf());
}

TEST(MenuPause, BackToMapSetsTheMapStateAndLoadsTheMap) {
    MenuWorld m;
    m.PlayToPlaying();
    Menus::MenuPause::Open();
    m.w.engine().RunSeconds(0.4);
    // Taken once the menu is open, so the Pause state is already behind it and Map must be the
    // only new entry.
    const std::size_t before = m.w.states.size();
    m.Press(Menus::MenuPause::THIS->gameObject(), "Panel/Map");
    EXPECT_EQ(m.StatesSince(before), std::vector<GameState>{GameState::Map});
    EXPECT_EQ(m.mapLoads, 1);
}

TEST(MenuPause, DoesNotOpenOutsidePlay) {
    MenuWorld m;
    ASSERT_EQ(m.w.lm().gameStatus(), GameState::Map);
    Menus::MenuPause::Open();
    EXPECT_FALSE(Menus::MenuPause::THIS->gameObject().activeSelf());
}

TEST(ShopConfig, DropsUnknownBoostsAndReadsThePrices) {
    MenuWorld m;
    m.Show(*m.menus().BoostShop.get());
    m.Show(*m.menus().LiveShop.get());
    const Menus::ShopConfig& config = Menus::BoostShop::THIS->config;
    ASSERT_EQ(config.boosts.size(), 2u);
    ASSERT_NE(config.Find(BoostType::Bomb), nullptr);
    EXPECT_EQ(config.Find(BoostType::Bomb)->price, 40);
    // Stripes is a valid boost type but has no entry in the settings, so the lookup gives null.
    EXPECT_EQ(config.Find(BoostType::Stripes), nullptr);
    EXPECT_EQ(Menus::LiveShop::THIS->config.lifeRefillPrice, 25);
}

TEST(BoostShop, BuyingSpendsGemsAndAddsTheBoosts) {
    MenuWorld m;
    // The Bomb entry costs 40 and holds 2 pieces, so 50 gems become 10 and the count goes from 0
    // to 2.
    m.wallet().SetGems(50);
    Menus::BoostShop::THIS->Open(BoostType::Bomb);
    m.w.engine().RunSeconds(0.4);
    m.Press(*m.menus().BoostShop.get(), "Panel/Buy");
    EXPECT_EQ(Core::InitScript::Gems, 10);
    EXPECT_EQ(m.wallet().BoostCount(BoostType::Bomb), 2);
    EXPECT_FALSE(m.menus().BoostShop->activeSelf());
}

TEST(BoostShop, ShortOfGemsOnlyShowsTheGemShop) {
    MenuWorld m;
    // One gem below the price of 40, the closest amount that must still be refused.
    m.wallet().SetGems(39);
    Menus::BoostShop::THIS->Open(BoostType::Bomb);
    m.w.engine().RunSeconds(0.4);
    m.Press(*m.menus().BoostShop.get(), "Panel/Buy");
    EXPECT_EQ(Core::InitScript::Gems, 39);
    EXPECT_EQ(m.wallet().BoostCount(BoostType::Bomb), 0);
    EXPECT_TRUE(m.menus().BoostShop->activeSelf());
    EXPECT_TRUE(m.gemsShop->activeSelf());
}

TEST(LiveShop, RefillRestoresEveryLifeForGems) {
    MenuWorld m;
    // A refill costs 25 whatever number of lives is missing, so 30 gems leave 5.
    m.wallet().SetGems(30);
    Core::InitScript::lifes(1);
    m.Show(*m.menus().LiveShop.get());
    m.Press(*m.menus().LiveShop.get(), "Panel/Buy");
    EXPECT_EQ(Core::InitScript::lifes(), m.wallet().CapOfLife);
    EXPECT_EQ(Core::InitScript::Gems, 5);
}

TEST(LiveShop, ShortOfGemsOnlyShowsTheGemShop) {
    MenuWorld m;
    // One gem short of the 25 for a refill, so lives and gems must both stay as they are.
    m.wallet().SetGems(24);
    Core::InitScript::lifes(1);
    m.Show(*m.menus().LiveShop.get());
    m.Press(*m.menus().LiveShop.get(), "Panel/Buy");
    EXPECT_EQ(Core::InitScript::lifes(), 1);
    EXPECT_EQ(Core::InitScript::Gems, 24);
    EXPECT_TRUE(m.gemsShop->activeSelf());
}

TEST(LiveShop, FullLivesSellNothing) {
    MenuWorld m;
    m.wallet().SetGems(100);
    Core::InitScript::lifes(m.wallet().CapOfLife);
    m.Show(*m.menus().LiveShop.get());
    // The handler is called directly, so the result does not depend on the button or its sound.
    // With 100 gems the price is covered, which leaves the full lives as the reason that nothing
    // is sold.
    m.menus().LiveShop->GetComponent<Menus::LiveShop>()->BuyClicked();
    EXPECT_EQ(Core::InitScript::Gems, 100);
    EXPECT_FALSE(m.gemsShop->activeSelf());
}

}  // namespace
}  // namespace menutest
