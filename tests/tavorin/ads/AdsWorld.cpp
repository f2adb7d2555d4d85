/*
 * Runs the advert managers against a fake network that the tests script. The constructor only
 * registers the "ads" scene; Build loads it, so a test can still change isTest and lives in
 * between. Two subscriptions on the named-event bus append to events, which lets a test compare
 * what was raised and in which order.
 */
#include "tavorin/ads/AdsWorld.h"

#include <gtest/gtest.h>

#include "app/HeadlessLevel.h"
#include "support/FreshStatics.h"
#include "tavorin/ads/InterstitialAds.h"
#include "tavorin/ads/TavAdsManager.h"
#include "tavorin/common/FailGoOnReward.h"
#include "zestora/adsevents/AdsManager.h"
#include "zestora/core/InitScript.h"
#include "zestora/menus/AnimationEventManager.h"
#include "zestora/system/MenuReference.h"

namespace adstest {

namespace Ads = Tavorin::Scripts::Ads;
using Zestora::Scripts::AdsEvents::AdsManager;

AdsWorld::AdsWorld() {
    testsupport::FreshStatics::Reset();
    engine_ = std::make_unique<engine::Engine>();
    auto network = std::make_unique<engine::FakeAdNetwork>();
    // The raw pointer is taken before ownership moves to the services; it is valid only while they
    // keep the network.
    ads_ = network.get();
    engine_->services().SetAds(std::move(network));
    engine_->net().SetReachabilityOverride(engine::Reachability::ReachableViaLocalArea);
    loadedEvent_ =
        engine_->events().SubscribeScoped("InnerLoaded", [this] { events.push_back("InnerLoaded"); });
    closedEvent_ =
        engine_->events().SubscribeScoped("InnerClosed", [this] { events.push_back("InnerClosed"); });
    // The function captures this and runs at each load, so it reads isTest as it stands when Build
    // is called.
    engine_->RegisterScene("ads", [this](engine::Scene& scene) {
        engine::GameObject& menus = scene.CreateObject("CanvasGlobal");
        auto& registry = menus.AddComponent<Zestora::Scripts::System::MenuReference>();
        engine::GameObject& shop = scene.CreateObject("LiveShop", &menus.transform());
        shop.AddComponent<Zestora::Scripts::Menus::AnimationEventManager>();
        registry.LiveShop = shop.handle();
        scene.CreateObject("InitScript")
            .AddComponent<Zestora::Scripts::Core::InitScript>(Zestora::Scripts::Core::InitScriptSettings{});
        scene.CreateObject("TavAdsManager").AddComponent<Ads::TavAdsManager>().isTest = isTest;
        auto& manager = scene.CreateObject("AdsManager").AddComponent<AdsManager>();
        manager.androidRewardedAdId = kLifeVideo;
        manager.androidBannerAdId = kBanner;
        auto& inner = scene.CreateObject("InterstitialAds").AddComponent<Ads::InterstitialAds>();
        inner.AndroidAdsId = kInner;
        inner.testAdsId = "inner-test";
        auto& fail = scene.CreateObject("FailGoOnReward").AddComponent<FailGoOnReward>();
        fail.AndroidAdsId = kFailProd;
        fail.testAdsId = kFailTest;
    });
}

AdsWorld::~AdsWorld() {
    engine_.reset();
    testsupport::FreshStatics::Reset();
}

void AdsWorld::Build() {
    engine_->LoadSceneNow("ads");
    // The gate and the lives are set after the load and before the first frame, and again on every
    // Build.
    Zestora::Scripts::Core::IRemoteConfig::instance = &gate_;
    Zestora::Scripts::Core::InitScript::lifes(lives);
    engine_->Frame();
}

engine::FakeAd& AdsWorld::Last(const std::string& unit) {
    engine::FakeAd* ad = ads_->Last(unit);
    EXPECT_NE(ad, nullptr) << "no advert for " << unit;
    // EXPECT_NE records a failure without leaving the function, so a reference must still be
    // returned. The static stand-by advert outlives the call and is shared by later misses.
    static engine::FakeAd none(engine::AdFormat::RewardedVideo, "",
                               std::make_shared<std::atomic<bool>>(false));
    return ad ? *ad : none;
}

}  // namespace adstest
