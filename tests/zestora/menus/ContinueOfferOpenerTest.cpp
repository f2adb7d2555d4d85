/*
 * Covers the component that opens the out-of-moves popup when no other continue offer exists. It
 * registers itself as IContinueOffer::instance if that is still empty, waits kDelaySeconds after
 * the PreFailed status, and shows the popup only if the level is still in that status.
 */
#include <gtest/gtest.h>

#include "zestora/core/IContinueOffer.h"
#include "zestora/menus/ContinueOfferOpener.h"
#include "zestora/menus/MenuWorld.h"
#include "zestora/menus/PreFailed.h"

namespace menutest {
namespace {

// The level's scene without an advert layer: the framework's opener is the continue offer.
struct WithoutAds : MenuWorld {
    // The instance must be cleared before the opener is added, because the opener leaves an
    // existing offer in place. The limit is set to zero only once the level is being played.
    WithoutAds() {
        Core::IContinueOffer::instance = nullptr;
        w.engine().activeScene().CreateObject("Opener").AddComponent<Menus::ContinueOfferOpener>();
        PlayToPlaying();
        w.lm().SetLimit(0);
    }
    [[nodiscard]] bool OfferShown() const { return menus().PreFailed->activeSelf(); }
};

TEST(ContinueOfferOpener, OpensTheMovesOfferHalfASecondAfterTheFailureAndKeepsThePreFailedState) {
    WithoutAds m;
    ASSERT_NE(Core::IContinueOffer::instance, nullptr);
    const std::size_t before = m.w.states.size();
    m.w.lm().gameStatus(GameState::PreFailed);
    // Looks a tenth of a second before the delay ends and again a tenth after it.
    m.w.engine().RunSeconds(Menus::ContinueOfferOpener::kDelaySeconds - 0.1);
    EXPECT_FALSE(m.OfferShown()) << "not before the delay";
    m.w.engine().RunSeconds(0.2);
    ASSERT_TRUE(m.OfferShown());
    auto* offer = m.menus().PreFailed->GetComponent<Menus::PreFailed>();
    EXPECT_FALSE(offer->bombFailed);
    EXPECT_FALSE(m.menus().PreFailed->Find("Panel/Buttons/VideoBtn")->activeSelf()) << "no adverts, no video";
    // Opening the popup must not change the game status again.
    EXPECT_EQ(m.StatesSince(before), std::vector<GameState>{GameState::PreFailed});
}

TEST(ContinueOfferOpener, StaysClosedWhenThePlayerLeftTheFailureMeanwhile) {
    WithoutAds m;
    m.w.lm().gameStatus(GameState::PreFailed);
    // The status moves on before the delay has passed, so the opener finds Map instead of
    // PreFailed when its wait ends.
    m.w.lm().gameStatus(GameState::Map);
    m.w.engine().RunSeconds(1);
    EXPECT_FALSE(m.OfferShown());
}

TEST(ContinueOfferOpener, GivesWayToAContinueOfferRegisteredBeforeIt) {
    MenuWorld m;
    // MenuWorld already comes with an offer, and adding the opener must not replace it.
    Core::IContinueOffer* first = Core::IContinueOffer::instance;
    ASSERT_NE(first, nullptr);
    m.w.engine().activeScene().CreateObject("Opener").AddComponent<Menus::ContinueOfferOpener>();
    EXPECT_EQ(Core::IContinueOffer::instance, first);
}

}  // namespace
}  // namespace menutest
