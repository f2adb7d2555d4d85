// The pre-play offer between the level start menu's play button and the level, in the real game
// scene on the map.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/render/ui/UiRect.h"
#include "engine/render/ui/UiText.h"
#include "flows/AdvertGame.h"
#include "tavorin/ads/PrePlayRewardInnerAds.h"
#include "tavorin/popups/MapScreen.h"
#include "tavorin/popups/PrePlayRewardInnerPop.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/menus/MenuPlay.h"
#include "zestora/system/MenuReference.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

using flowtest::AdvertGame;
using Tavorin::Scripts::Popups::MapScreen;
using Tavorin::Scripts::Popups::PrePlayRewardInnerPop;
using Zestora::Scripts::Core::GameState;
using Zestora::Scripts::Core::InitScript;
using Zestora::Scripts::Items::ItemsTypes;

// Starting from a known count lets ExpectLevelStarted tell one start (4 left) from two or none.
constexpr int kLives = 5;

// The map with the offer's advert loaded and the start menu of `level` open.
struct PrePlayFlow {
    AdvertGame game;
    // May stay null when the game has made no such advert, so the constructor checks it before
    // use.
    engine::FakeAd* ad = nullptr;

    // Goes all the way through the click on Play. The gate, the lives and the loaded advert are
    // set up before that click, as the choice between offer and level follows from it. The two
    // frames at the end give the offer time to open, so a test can call Offer at once.
    explicit PrePlayFlow(int level, bool allowAds = true, bool isEditor = false) : game(0, isEditor) {
        game.gate().allow = allowAds;
        InitScript::lifes(kLives);
        ad = game.Last("PrePlayRewardInnerAds");
        if (ad) ad->Loaded();
        game.engine().Frame();
        game.engine().prefs().SetInt(PrefKeys::OpenLevel, level);
        Zestora::Scripts::System::MenuReference::THIS->MenuPlay->SetActive(true);
        game.engine().RunSeconds(0.5);
        Zestora::Scripts::Menus::MenuPlay::THIS->PlayClicked();
        game.engine().RunFrames(2);
    }
    // Looks the offer up anew on each call and returns null when there is no map screen, or no
    // live popup carries the component. The conditional yields a copy of the list, so the loop
    // does not depend on the screen's own.
    PrePlayRewardInnerPop* Offer() {
        MapScreen* screen = MapScreen::THIS;
        for (const auto& ref : screen ? screen->CurrentPopups : std::vector<MapScreen::ObjectRef>{})
            if (engine::GameObject* popup = ref.get())
                if (auto* offer = popup->GetComponent<PrePlayRewardInnerPop>()) return offer;
        return nullptr;
    }
    // Gives a text even without an offer or label, so loops may call it after the popup has gone.
    std::string Countdown() {
        engine::UiText* label = Offer() ? Offer()->countdownTextNum.get() : nullptr;
        return label ? label->text : "";
    }
    // A piece counts if it is multicolour already or is about to become so. The single condition
    // counts a piece once even when both types match, and without a field the result is 0.
    int MulticolourPieces() {
        int n = 0;
        if (auto* board = game.lm().field())
            for (auto* piece : board->GetItems(false, nullptr, false))
                n +=
                    piece->currentType == ItemsTypes::MULTICOLOR || piece->nextType == ItemsTypes::MULTICOLOR;
        return n;
    }
    // The level has started from the offer (one life spent) and is in play.
    void ExpectLevelStarted(int multicolour) {
        // Waits up to 900 frames, which also covers a reward display still running before the
        // level.
        ASSERT_TRUE(game.RunUntilState(GameState::Playing, 900));
        EXPECT_EQ(InitScript::lifes(), kLives - 1) << "one life, one start";
        EXPECT_EQ(MulticolourPieces(), multicolour);
    }
};

TEST(PrePlayOfferFlow, NotOpenedBelowLevelSevenNorWhileAdvertsAreForbidden) {
    // Levels 6 and 7 sit on either side of the threshold, and level 7 appears with adverts
    // forbidden and allowed, so each condition is tested apart from the other.
    struct Case {
        int level;
        bool allow;
        bool opens;
    } cases[] = {{6, true, false}, {7, false, false}, {7, true, true}, {12, true, true}};
    for (const Case& c : cases) {
        PrePlayFlow f(c.level, c.allow);
        EXPECT_EQ(f.Offer() != nullptr, c.opens) << "level " << c.level << " allow " << c.allow;
        // Without an offer, Play must lead straight into the level, with no bonus piece and one
        // life spent.
        if (!c.opens) f.ExpectLevelStarted(0);
    }
}

TEST(PrePlayOfferFlow, CountsDownFromATimerThreadAndShowsTheAdvertAtZero) {
    PrePlayFlow f(7);
    ASSERT_NE(f.Offer(), nullptr);
    std::vector<std::string> texts{f.Countdown()};
    // Six seconds of frames leave room for the five ticks from 5 to 0, and the loop ends at the
    // first show. Only changed texts are kept, so the exact list proves that no number was
    // skipped.
    for (int frame = 0; frame < 6 * 60 && f.ad->shows == 0; ++frame) {
        f.game.engine().Frame();
        if (f.Countdown() != texts.back()) texts.push_back(f.Countdown());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Video Starting in 5...", "Video Starting in 4...",
                                               "Video Starting in 3...", "Video Starting in 2...",
                                               "Video Starting in 1...", "Video Starting in 0..."}));
    EXPECT_EQ(f.ad->shows, 1);
    EXPECT_FALSE(f.Offer()->t->running());
}

TEST(PrePlayOfferFlow, TheTimerThreadOnlyRaisesAFlagForTheFrame) {
    PrePlayFlow f(7);
    PrePlayRewardInnerPop* offer = f.Offer();
    ASSERT_NE(offer, nullptr);
    // The popup's own timer is stopped so that the single tick below is the only one.
    offer->t->Stop();
    const std::string before = f.Countdown();
    std::thread tick([offer] { offer->T_Elapsed_Handle(); });
    // Joining first means the handler has finished before its effects are read.
    tick.join();
    EXPECT_TRUE(offer->oneSecond.load());
    EXPECT_EQ(f.Countdown(), before) << "the label waits for the frame";
    EXPECT_EQ(offer->timeCount, 0);
    // The frame takes up the flag: timeCount goes from 0 to 1 and the label from 5 to 4.
    f.game.engine().Frame();
    EXPECT_EQ(offer->timeCount, 1);
    EXPECT_EQ(f.Countdown(), "Video Starting in 4...");
}

TEST(PrePlayOfferFlow, ClosedDuringTheCountdownStartsTheLevelWithoutTheBonus) {
    PrePlayFlow f(7);
    ASSERT_NE(f.Offer(), nullptr);
    f.game.engine().RunSeconds(2.2);
    f.Offer()->CloseOnClick();
    // Longer than the whole countdown, so a timer still alive after the close would have shown the
    // advert by now.
    f.game.engine().RunSeconds(6);
    EXPECT_EQ(f.ad->shows, 0);
    f.ExpectLevelStarted(0);
}

TEST(PrePlayOfferFlow, WatchedToTheEndStartsTheLevelWithOneMulticolourPiece) {
    PrePlayFlow f(7);
    ASSERT_NE(f.Offer(), nullptr);
    // Read before the reward, so the last check can show that the level start used up the free
    // boost and left the player's own stock as it was.
    const int owned = InitScript::Instance->BoostCount(Zestora::Scripts::Level::BoostType::MulticolorCandy);
    // Five one-second ticks plus a small margin bring the advert up.
    f.game.engine().RunSeconds(5.2);
    ASSERT_EQ(f.ad->shows, 1);
    f.ad->WatchToEnd();
    f.game.engine().Frame();
    f.game.engine().Frame();
    ASSERT_NE(f.Offer(), nullptr);
    engine::GameObject* text = f.Offer()->gameObject().Find("PrePlayRewardResultPanel/BubbleIconInfoText");
    ASSERT_NE(text, nullptr) << "the reward display shows";
    EXPECT_EQ(text->GetComponent<engine::UiText>()->text, "X 1");
    // The display is animated, so its starting height is kept and compared after one second.
    const float start = text->GetComponent<engine::UiRect>()->offset.y;
    f.game.engine().RunSeconds(1.0);
    EXPECT_GT(text->GetComponent<engine::UiRect>()->offset.y, start + 200) << "it rises";
    EXPECT_LT(text->GetComponent<engine::UiText>()->color.a, 0.35f) << "and fades";
    EXPECT_EQ(f.game.lm().gameStatus(), GameState::Map) << "the level waits for the display";
    f.ExpectLevelStarted(1);
    EXPECT_EQ(InitScript::Instance->BoostCount(Zestora::Scripts::Level::BoostType::MulticolorCandy), owned)
        << "the free boost is spent by the level start";
}

TEST(PrePlayOfferFlow, DismissedEarlyStartsTheLevelWithoutTheBonus) {
    PrePlayFlow f(7);
    f.game.engine().RunSeconds(5.2);
    ASSERT_EQ(f.ad->shows, 1);
    // The advert was shown but not finished, so the level starts with no multicolour piece.
    f.ad->CloseEarly();
    f.ExpectLevelStarted(0);
}

TEST(PrePlayOfferFlow, RewardAndCloseInOneFrameThenTheCloseButtonStartTheLevelOnce) {
    PrePlayFlow f(7);
    f.game.engine().RunSeconds(5.2);
    // Kept as a pointer so that both clicks reach the same popup. A second level start would take
    // another life, which the check for 4 remaining lives catches.
    PrePlayRewardInnerPop* offer = f.Offer();
    ASSERT_NE(offer, nullptr);
    f.ad->WatchToEnd();
    f.game.engine().Frame();
    // The reward display is running; the close button is pressed on top of it, twice.
    offer->CloseOnClick();
    f.game.engine().Frame();
    offer->CloseOnClick();
    f.ExpectLevelStarted(1);
}

TEST(PrePlayOfferFlow, InsideTheEditorTheRewardComesWithoutAVideo) {
    // The third argument turns on editor mode. The advert is loaded as usual, yet the countdown
    // ends in the reward with no show.
    PrePlayFlow f(7, true, true);
    ASSERT_NE(f.Offer(), nullptr);
    f.game.engine().RunSeconds(5.2);
    EXPECT_EQ(f.ad->shows, 0);
    f.ExpectLevelStarted(1);
}

}  // namespace
