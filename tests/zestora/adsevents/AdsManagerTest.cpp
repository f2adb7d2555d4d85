/*
 * Drives the advert manager inside a faked advert world: a test builds the world, answers the gate
 * or loads the life video, presses the shop's button and then reads banners, lives and shop
 * visibility. A reward arrives through the frame loop, so the tests run a frame after the advert
 * ends before they look at the outcome. Table rows build a world of their own, which keeps lives
 * and adverts from carrying over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tavorin/ads/AdsWorld.h"
#include "zestora/adsevents/AdsManager.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/menus/AnimationEventManager.h"
#include "zestora/system/MenuReference.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

using adstest::AdsWorld;
using Zestora::Scripts::AdsEvents::AdsManager;
using Zestora::Scripts::Core::InitScript;

engine::GameObject& LifeShop() {
    return *Zestora::Scripts::System::MenuReference::THIS->LiveShop.get();
}

// The life shop's video button.
void PressVideo() {
    LifeShop().GetComponent<Zestora::Scripts::Menus::AnimationEventManager>()->ShowAds();
}

TEST(AdsManager, BannerComesWithTheFirstAllowingAnswerOnly) {
    AdsWorld w;
    w.Build();
    EXPECT_TRUE(w.ads().banners.empty()) << "no banner before the remote configuration allows it";
    w.gate().allowed.Raise();
    // The repeated answer must not add a banner; the size check below would then see 2.
    w.gate().allowed.Raise();
    ASSERT_EQ(w.ads().banners.size(), 1u);
    EXPECT_EQ(w.ads().banners[0]->unitId(), AdsWorld::kBanner);
    EXPECT_EQ(w.ads().banners[0]->position(), engine::AdPosition::Bottom);
    EXPECT_EQ(w.ads().banners[0]->requests.at(0).testDevices.size(), 1u);
}

TEST(AdsManager, LifeVideoAddsOneLifeInTheNextFrameNeverAboveTheCap) {
    struct Case {
        // The cap is 5, so 4 lives become 5 while 5 stay 5.
        int lives, after;
    } cases[] = {{0, 1}, {2, 3}, {4, 5}, {5, 5}};
    for (const Case& c : cases) {
        AdsWorld w;
        w.lives = c.lives;
        w.Build();
        w.Last(AdsWorld::kLifeVideo).Loaded();
        PressVideo();
        ASSERT_EQ(w.Last(AdsWorld::kLifeVideo).shows, 1) << c.lives;
        // The advert's callbacks now arrive off the main thread, so WatchToEnd may not touch the
        // lives itself; the change has to wait for Frame.
        w.ads().DeliverOnOtherThread(true);
        w.Last(AdsWorld::kLifeVideo).WatchToEnd();
        EXPECT_EQ(InitScript::lifes(), c.lives) << "nothing happens off the frame loop";
        w.Frame();
        EXPECT_EQ(InitScript::lifes(), c.after) << c.lives;
        EXPECT_EQ(w.engine().prefs().GetInt(PrefKeys::Lifes, -1), c.after);
        EXPECT_FALSE(LifeShop().activeSelf()) << "a watched video leaves the shop closed";
        // The count includes the video just watched, so 2 means one used and one requested after
        // it.
        EXPECT_EQ(w.ads().CountFor(AdsWorld::kLifeVideo), 2) << "the next video is loading";
    }
}

TEST(AdsManager, LifeShopComesBackWhenNoVideoPlaysToItsReward) {
    struct Case {
        const char* name;
        bool allow, loaded;
        // A null step marks the rows in which no video starts: the shop must then be open right
        // after the press, with no frame in between.
        std::function<void(engine::FakeAd&)> then;
    } cases[] = {
        {"adverts forbidden", false, true, nullptr},
        {"no video loaded", true, false, nullptr},
        {"video cannot be shown", true, true, [](engine::FakeAd& ad) { ad.FailToPresent("busy"); }},
        {"video closed early", true, true, [](engine::FakeAd& ad) { ad.CloseEarly(); }},
    };
    for (const Case& c : cases) {
        AdsWorld w;
        w.Build();
        w.gate().allow = c.allow;
        if (c.loaded) w.Last(AdsWorld::kLifeVideo).Loaded();
        PressVideo();
        if (c.then) {
            EXPECT_FALSE(LifeShop().activeSelf()) << c.name << ": hidden while the video plays";
            c.then(w.Last(AdsWorld::kLifeVideo));
            w.Frame();
        }
        EXPECT_TRUE(LifeShop().activeSelf()) << c.name;
        // This test leaves the world's lives as built, so 2 means that no reward was paid.
        EXPECT_EQ(InitScript::lifes(), 2) << c.name;
        EXPECT_EQ(InitScript::Instance->currentReward, Zestora::Scripts::Core::RewardsType::GetLifes);
    }
}

}  // namespace
