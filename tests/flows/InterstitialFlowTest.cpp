/*
 * Ends a running level by setting its final state and checks whether the advert shows and when the
 * end popup appears. The fixture puts a fake ad network and the real interstitial component into
 * the scene, then starts play. The test marks the ad as loaded, writes the level number to the
 * prefs and sets the end state. With an advert, the popup stays hidden until the ad closes;
 * without one, it opens within two frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "flows/FlowWorld.h"
#include "tavorin/ads/AdsWorld.h"
#include "tavorin/ads/InterstitialAds.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/system/MenuReference.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

using flowtest::FlowWorld;
using flowtest::GameState;
using Tavorin::Scripts::Ads::InterstitialAds;

// The level's flow with the real interstitial placement in its scene, on the scriptable network.
struct InterstitialFlow {
    // Declared first so that it outlives the scene that reaches it.
    adstest::FakeGate gate;
    FlowWorld w;
    // Not owned: the engine's services hold the network, so this is valid only while w lives.
    engine::FakeAdNetwork* ads = nullptr;

    InterstitialFlow() {
        // Must be set before BuildGameScene, which runs it; otherwise ads stays null and the test
        // dereferences it.
        w.onBuild = [this](engine::Scene& scene) {
            auto network = std::make_unique<engine::FakeAdNetwork>();
            ads = network.get();
            scene.engine().services().SetAds(std::move(network));
            scene.CreateObject("InterstitialAds").AddComponent<InterstitialAds>().AndroidAdsId = "inner";
        };
        w.BuildGameScene();
        w.engine().RunFrames(1);
        w.engine().events().Emit("PlayerFirstPlayGame");
        Zestora::Scripts::Core::IRemoteConfig::instance = &gate;
    }
};

TEST(InterstitialFlow, LevelEndPopupsWaitForTheAdvertFromLevelFour) {
    struct Case {
        int level;
        GameState end;
        bool advert;
    } cases[] = {{3, GameState::Win, false},
                 {4, GameState::Win, true},
                 {3, GameState::GameOver, false},
                 {7, GameState::GameOver, true}};
    for (const Case& c : cases) {
        // A fresh flow for each case, so the count of shows starts at zero.
        InterstitialFlow f;
        ASSERT_TRUE(f.w.engine().RunUntil([&] { return f.w.lm().gameStatus() == GameState::Playing; }, 600));
        engine::FakeAd* ad = f.ads->Last("inner");
        ASSERT_NE(ad, nullptr);
        ad->Loaded();
        f.w.engine().RunFrames(1);
        f.w.prefs().SetInt(PrefKeys::OpenLevel, c.level);
        f.w.lm().gameStatus(c.end);
        auto* menus = Zestora::Scripts::System::MenuReference::THIS;
        engine::GameObject* popup = (c.end == GameState::Win ? menus->MenuComplete : menus->MenuFailed).get();
        // No frame runs between the end state and this check, so the show must happen inside the
        // state change itself. Level 3 won gives 0 shows, level 4 won gives 1.
        EXPECT_EQ(ad->shows, c.advert ? 1 : 0) << "level " << c.level;
        if (c.advert) {
            f.w.engine().RunFrames(3);
            EXPECT_FALSE(popup->activeSelf()) << "level " << c.level << ": waits while the advert shows";
            ad->CloseEarly();
        }
        f.w.engine().RunFrames(2);
        EXPECT_TRUE(popup->activeSelf()) << "level " << c.level;
    }
}

}  // namespace
