#include "app/AdvertPlacements.h"

#include "engine/Engine.h"
#include "tavorin/ads/AdsConfig.h"
#include "tavorin/ads/HouseAdvertScreen.h"
#include "tavorin/ads/InterstitialAds.h"
#include "tavorin/ads/KeepAboveBanner.h"
#include "tavorin/ads/TavAdsManager.h"
#include "tavorin/common/FailGoOnReward.h"
#include "zestora/adsevents/AdsManager.h"
#include "zestora/menus/LifeVideoButton.h"
#include "zestora/system/MenuReference.h"

namespace app {

namespace Ads = Tavorin::Scripts::Ads;
using Zestora::Scripts::AdsEvents::AdsManager;

namespace {

template <class Placement>
void SetUnits(Placement& placement, const Ads::AdUnits& units) {
    placement.AndroidAdsId = units.AndroidAdsId;
    placement.IosAdsId = units.IosAdsId;
    placement.testAdsId = units.testAdsId;
}

void PlaceAdsManager(engine::Scene& scene, const Ads::AdsConfig& config) {
    auto& manager = scene.CreateObject("AdsManager").AddComponent<AdsManager>();
    if (!config.testDeviceId.empty()) manager.testDeviceId = config.testDeviceId;
    if (!config.androidBannerAdId.empty()) manager.androidBannerAdId = config.androidBannerAdId;
    if (!config.androidRewardedAdId.empty()) manager.androidRewardedAdId = config.androidRewardedAdId;
    if (!config.iosBannerAdId.empty()) manager.iosBannerAdId = config.iosBannerAdId;
    if (!config.iosRewardedAdId.empty()) manager.iosRewardedAdId = config.iosRewardedAdId;
}

}  // namespace

void PlaceAdverts(engine::Scene& scene) {
    const Ads::AdsConfig config = Ads::AdsConfig::Load(scene.engine().assets());
    // The coordinator first: it publishes the remote configuration's gate the others ask.
    scene.CreateObject("TavAdsManager").AddComponent<Ads::TavAdsManager>().isTest = config.isTest;
    PlaceAdsManager(scene, config);
    SetUnits(scene.CreateObject("InterstitialAds").AddComponent<Ads::InterstitialAds>(),
             config.Units("InterstitialAds"));
    SetUnits(scene.CreateObject("FailGoOnReward").AddComponent<FailGoOnReward>(),
             config.Units("FailGoOnReward"));
    Ads::BuildHouseAdvertScreen(scene);
    if (engine::GameObject* settings = scene.Find("LevelsMap/MapCanvas/SettingsButton"))
        settings->AddComponent<Ads::KeepAboveBanner>();
    auto* menus = Zestora::Scripts::System::MenuReference::THIS;
    if (engine::GameObject* shop = menus ? menus->LiveShop.get() : nullptr)
        Zestora::Scripts::Menus::AddLifeVideoButton(*shop);
}

void ConfigureAdNetwork(engine::Engine& engine) {
    engine.services().ConfigureAds(engine::LocalAdSettings::Load(engine.assets()));
}

}  // namespace app
