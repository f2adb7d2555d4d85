/*
 * Creates the advert objects of a scene from one loaded AdsConfig and ties them to menus that
 * already stand in that scene. PlaceAdverts runs the helpers in order, the coordinator first, and
 * hands them the same config. Menus are reached through MenuReference::THIS or by object path, so
 * they must be built before the call; where one is not found, its advert part is left out and the
 * rest goes on. ConfigureAdNetwork works on the engine's services instead and needs no scene.
 */
#include "app/AdvertPlacements.h"

#include "engine/Engine.h"
#include "tavorin/ads/AdsConfig.h"
#include "tavorin/ads/DubbleRewardAd.h"
#include "tavorin/ads/HouseAdvertScreen.h"
#include "tavorin/ads/InterstitialAds.h"
#include "tavorin/ads/KeepAboveBanner.h"
#include "tavorin/ads/PrePlayRewardInnerAds.h"
#include "tavorin/ads/SpinWheelReward.h"
#include "tavorin/ads/TavAdsManager.h"
#include "tavorin/common/FailGoOnReward.h"
#include "tavorin/menus/PreFailedManager.h"
#include "tavorin/popups/PrePlayRewardInnerPop.h"
#include "zestora/adsevents/AdsManager.h"
#include "zestora/menus/LifeVideoButton.h"
#include "zestora/menus/MenuPlay.h"
#include "zestora/system/MenuReference.h"

namespace app {

namespace Ads = Tavorin::Scripts::Ads;
using Zestora::Scripts::AdsEvents::AdsManager;

namespace {

// A template, so the placements need no common base, only the three fields of these names. All
// three are overwritten, even by empty identifiers.
template <class Placement>
void SetUnits(Placement& placement, const Ads::AdUnits& units) {
    placement.AndroidAdsId = units.AndroidAdsId;
    placement.IosAdsId = units.IosAdsId;
    placement.testAdsId = units.testAdsId;
}

// Unlike SetUnits, an empty setting here keeps the value the component was created with. A config
// that sets only iosBannerAdId changes that one field and leaves the other four.
void PlaceAdsManager(engine::Scene& scene, const Ads::AdsConfig& config) {
    auto& manager = scene.CreateObject("AdsManager").AddComponent<AdsManager>();
    if (!config.testDeviceId.empty()) manager.testDeviceId = config.testDeviceId;
    if (!config.androidBannerAdId.empty()) manager.androidBannerAdId = config.androidBannerAdId;
    if (!config.androidRewardedAdId.empty()) manager.androidRewardedAdId = config.androidRewardedAdId;
    if (!config.iosBannerAdId.empty()) manager.iosBannerAdId = config.iosBannerAdId;
    if (!config.iosRewardedAdId.empty()) manager.iosRewardedAdId = config.iosRewardedAdId;
}

// The continue offer's manager belongs to this scene's menus: the offer's buttons, its video
// button and its action handler.
void PlacePreFailedManager(engine::Scene& scene) {
    // Without a menu reference or a continue offer no manager is created at all, so none exists
    // with nothing to drive.
    auto* menus = Zestora::Scripts::System::MenuReference::THIS;
    engine::GameObject* offer = menus ? menus->PreFailed.get() : nullptr;
    if (!offer) return;
    auto& manager = scene.CreateObject("PreFailedManager")
                        .AddComponent<Tavorin::Scripts::Menus::PreFailed::PreFailedManager>();
    // The paths are relative to the offer object. A child that is not there leaves its handle
    // unset, and the manager is still created, so renaming these objects in the menu disconnects
    // them silently.
    if (engine::GameObject* buttons = offer->Find("Panel/Buttons")) manager.Buttons = buttons->handle();
    if (engine::GameObject* video = offer->Find("Panel/Buttons/VideoBtn")) manager.VideoBtn = video->handle();
    if (auto* actions = offer->GetComponent<Zestora::Scripts::Menus::AnimationEventManager>())
        manager.animationEventManager = actions->handle<Zestora::Scripts::Menus::AnimationEventManager>();
}

void PlaceRewardedPlacements(engine::Scene& scene, const Ads::AdsConfig& config) {
    SetUnits(scene.CreateObject("FailGoOnReward").AddComponent<FailGoOnReward>(),
             config.Units("FailGoOnReward"));
    SetUnits(scene.CreateObject("SpinWheelReward").AddComponent<Ads::SpinWheelReward>(),
             config.Units("SpinWheelReward"));
    SetUnits(scene.CreateObject("DubbleRewardAd").AddComponent<Ads::DubbleRewardAd>(),
             config.Units("DubbleRewardAd"));
    SetUnits(scene.CreateObject("PrePlayRewardInnerAds").AddComponent<Ads::PrePlayRewardInnerAds>(),
             config.Units("PrePlayRewardInnerAds"));
    // This hook belongs to MenuPlay itself and not to one menu object, so it outlasts the scene;
    // placing adverts in a later scene assigns the same function again.
    Zestora::Scripts::Menus::MenuPlay::PrePlayOffer =
        Tavorin::Scripts::Popups::PrePlayRewardInnerPop::OpenInsteadOfPlay;
}

}  // namespace

void PlaceAdverts(engine::Scene& scene) {
    const Ads::AdsConfig config = Ads::AdsConfig::Load(scene.engine().assets());
    // The coordinator first: it publishes the remote configuration's gate the others ask.
    scene.CreateObject("TavAdsManager").AddComponent<Ads::TavAdsManager>().isTest = config.isTest;
    PlaceAdsManager(scene, config);
    SetUnits(scene.CreateObject("InterstitialAds").AddComponent<Ads::InterstitialAds>(),
             config.Units("InterstitialAds"));
    PlaceRewardedPlacements(scene, config);
    PlacePreFailedManager(scene);
    Ads::BuildHouseAdvertScreen(scene);
    // Only a scene with the map's settings button at this path gets the component; others skip it.
    if (engine::GameObject* settings = scene.Find("LevelsMap/MapCanvas/SettingsButton"))
        settings->AddComponent<Ads::KeepAboveBanner>();
    // The menus are looked up again here because the life shop, like the continue offer, is
    // optional in a scene.
    auto* menus = Zestora::Scripts::System::MenuReference::THIS;
    if (engine::GameObject* shop = menus ? menus->LiveShop.get() : nullptr)
        Zestora::Scripts::Menus::AddLifeVideoButton(*shop);
}

// MakeEngine calls this after services().Configure, on both its branches, so the ad settings are
// loaded even when outside services are off.
void ConfigureAdNetwork(engine::Engine& engine) {
    engine.services().ConfigureAds(engine::LocalAdSettings::Load(engine.assets()));
}

}  // namespace app
