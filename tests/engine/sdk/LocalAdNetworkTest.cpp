/*
 * Drives an ad network that answers its own requests on a virtual clock, and checks loading, fill,
 * showing, rewards and banner retries. Net::Step moves time on by 0.1 s and pumps the network, so
 * delays are counted in steps. Net::Ad makes an advert and records its events in heard, which lets
 * a test compare a whole sequence. An advert has to be loaded and stepped before Show can succeed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/LocalAdNetwork.h"
#include "engine/time/Clock.h"

namespace {

using engine::AdFormat;
using engine::LocalAdNetwork;

// A network on a virtual clock with a screen that lives as long as the test keeps `screen`.
struct Net {
    // Members are destroyed in reverse order, so the network goes before the clock it was built
    // with.
    engine::Clock clock = engine::Clock::Virtual(0.1);
    engine::LocalAdSettings settings;
    std::unique_ptr<LocalAdNetwork> network;
    // The network does not keep the screen alive: resetting this pointer is enough for it to
    // report that there is none.
    std::shared_ptr<bool> screen = std::make_shared<bool>(true);
    std::vector<std::string> heard;

    explicit Net(engine::LocalAdSettings s = {}) : settings(s) {
        network = std::make_unique<LocalAdNetwork>(clock, settings);
        network->AttachScreen(screen);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Time moves first, so the pump sees what fell due in this frame.
            clock.BeginFrame();
            network->Pump();
        }
    }
    std::shared_ptr<engine::FullScreenAd> Ad(AdFormat format) {
        auto ad = format == AdFormat::Interstitial ? network->CreateInterstitialAd("unit")
                                                   : network->CreateRewardedAd("unit");
        // The listeners capture this Net, so it must outlive the events of its adverts.
        ad->OnAdLoaded.Add([this] { heard.push_back("loaded"); });
        ad->OnAdFailedToLoad.Add(
            [this](const engine::AdError& e) { heard.push_back("failed " + e.message); });
        ad->OnAdPresented.Add([this] { heard.push_back("presented"); });
        ad->OnUserEarnedReward.Add([this](const engine::AdReward&) { heard.push_back("reward"); });
        ad->OnAdDismissed.Add([this] { heard.push_back("dismissed"); });
        ad->OnAdFailedToPresent.Add(
            [this](const engine::AdError& e) { heard.push_back("not shown " + e.message); });
        ad->OnAdClosed.Add([this] { heard.push_back("closed"); });
        return ad;
    }
};

TEST(LocalAdNetwork, LoadAnswersAfterTheDelay) {
    Net n({.fill = 1, .loadDelaySeconds = 1.0});
    auto ad = n.Ad(AdFormat::RewardedVideo);
    ad->LoadAd({});
    // Nine steps are 0.9 s, short of the delay, and two more make 1.1 s. Going past 1.0 instead of
    // landing on it keeps the rounding of summed 0.1 steps out of the result.
    n.Step(9);
    EXPECT_FALSE(ad->IsLoaded());
    n.Step(2);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(n.heard, std::vector<std::string>{"loaded"});
}

TEST(LocalAdNetwork, FillDeliversItsShareOfLoadsInAFixedPattern) {
    struct Case {
        double fill;
        std::string pattern;  // one letter per load: L loaded, F failed
    } cases[] = {{1.0, "LLLL"}, {0.0, "FFFF"}, {0.5, "LFLF"}, {0.75, "LFLLLFLL"}};
    for (const Case& c : cases) {
        // The pattern is counted over the loads of one network, whichever advert asks, so each
        // case needs a new Net. At 0.75 it repeats LFLL, three loads in four.
        Net n({.fill = c.fill, .loadDelaySeconds = 0});
        std::string got;
        for (std::size_t i = 0; i < c.pattern.size(); ++i) {
            auto ad = n.network->CreateRewardedAd("unit");
            ad->LoadAd({});
            n.Step();
            got += ad->IsLoaded() ? 'L' : 'F';
        }
        EXPECT_EQ(got, c.pattern) << "fill " << c.fill;
    }
}

TEST(LocalAdNetwork, AnAdvertNobodyHoldsIsNeverAnswered) {
    Net n({.fill = 1, .loadDelaySeconds = 0.2});
    // The advert dies at the end of this statement with its load pending. After 0.5 s the 0.2 s
    // delay is over and nothing was heard, so a pending load does not keep it alive.
    n.Ad(AdFormat::RewardedVideo)->LoadAd({});
    n.Step(5);
    EXPECT_TRUE(n.heard.empty());
}

TEST(LocalAdNetwork, RewardedVideoPaysAtItsEndAndClosesOnTheViewersClose) {
    Net n({.fill = 1, .loadDelaySeconds = 0, .videoSeconds = 2});
    auto ad = n.Ad(AdFormat::RewardedVideo);
    ad->LoadAd(engine::AdRequest::ForTestDevice("device"));
    n.Step();
    ad->Show();
    ASSERT_NE(n.network->playing(), nullptr);
    EXPECT_TRUE(n.network->playing()->test);
    // Showing spends the loaded advert at once, while it is still playing.
    EXPECT_FALSE(ad->IsLoaded());
    // Ten steps play 1 s of the 2 s video, leaving 1. Eleven more reach 2.1 s, past the end, so
    // the reward is earned before the advert is closed.
    n.Step(10);
    EXPECT_EQ(n.network->playing()->secondsLeft(), 1);
    n.Step(11);
    EXPECT_TRUE(n.network->playing()->rewardEarned);
    n.network->CloseAdvert();
    EXPECT_EQ(n.network->playing(), nullptr);
    EXPECT_EQ(n.heard, (std::vector<std::string>{"loaded", "presented", "reward", "dismissed", "closed"}));
}

TEST(LocalAdNetwork, InterstitialCannotBeClosedBeforeItsTime) {
    Net n({.fill = 1, .loadDelaySeconds = 0, .interstitialCloseAfterSeconds = 1});
    auto ad = n.Ad(AdFormat::Interstitial);
    ad->LoadAd({});
    n.Step();
    ad->Show();
    n.Step(5);
    // At 0.5 s of a 1 s wait the close is ignored and the advert plays on. Six more steps make 1.1
    // s, and then the same call works.
    n.network->CloseAdvert();
    ASSERT_NE(n.network->playing(), nullptr);
    n.Step(6);
    n.network->CloseAdvert();
    EXPECT_EQ(n.network->playing(), nullptr);
    EXPECT_EQ(n.heard, (std::vector<std::string>{"loaded", "presented", "dismissed", "closed"}));
}

TEST(LocalAdNetwork, AShowThatCannotHappenStillEndsInClosed) {
    struct Case {
        bool load, screen;
        std::string why;
    } cases[] = {{false, true, "not loaded"}, {true, false, "no screen to show it on"}};
    for (const Case& c : cases) {
        Net n({.fill = 1, .loadDelaySeconds = 0});
        if (!c.screen) n.screen.reset();
        auto ad = n.Ad(AdFormat::Interstitial);
        if (c.load) ad->LoadAd({});
        n.Step();
        // Drops the "loaded" entry of the second case, so only the outcome of Show is compared.
        n.heard.clear();
        ad->Show();
        EXPECT_EQ(n.heard, (std::vector<std::string>{"not shown " + c.why, "closed"}));
    }
}

TEST(LocalAdNetwork, BannerShowsOnceLoadedAndGoesForGoodWhenDestroyed) {
    Net n({.fill = 1, .loadDelaySeconds = 0.5});
    auto banner = n.network->CreateBanner("banner", n.network->AnchoredAdaptiveBannerSize(true),
                                          engine::AdPosition::Bottom);
    banner->LoadAd({});
    EXPECT_EQ(n.network->shownBanner(), nullptr);
    // Six steps pass the 0.5 s delay. The banner then appears by itself, with no call to show it.
    n.Step(6);
    EXPECT_EQ(n.network->shownBanner(), banner);
    banner->Destroy();
    EXPECT_EQ(n.network->shownBanner(), nullptr);
}

}  // namespace

namespace {

TEST(LocalAdNetwork, BannerWithoutFillAsksAgainByItself) {
    Net n({.fill = 0.5, .loadDelaySeconds = 0, .bannerRetrySeconds = 1});
    // Rewarded adverts and banners share one fill count: at 0.5 the answers go L, F, L, F.
    auto first = n.network->CreateRewardedAd("unit");
    first->LoadAd({});
    n.Step();  // takes the filled slot: the banner's first answer has no fill
    auto banner = n.network->CreateBanner("banner", {0, 84, true}, engine::AdPosition::Bottom);
    int failures = 0;
    banner->OnBannerFailedToLoad.Add([&failures](const engine::AdError&) { ++failures; });
    banner->LoadAd({});
    n.Step();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(n.network->shownBanner(), nullptr);
    // The retry is due 1 s after the failure and eleven steps give 1.1 s. It takes the third
    // answer, which is filled, without a second LoadAd.
    n.Step(11);
    EXPECT_EQ(n.network->shownBanner(), banner);
}

}  // namespace
