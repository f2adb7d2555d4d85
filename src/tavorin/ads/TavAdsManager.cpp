/*
 * Sets up one ad coordinator for the run and passes the game flow's checks on to the ad components
 * that exist at that moment. Awake has to win the registration before it publishes the
 * coordinator, installs the gate and gives InitScript its NoAds callback. Both checks return at
 * once when the network is not reachable.
 */
#include "tavorin/ads/TavAdsManager.h"

#include "engine/Engine.h"
#include "engine/core/PersistentInstance.h"
#include "engine/core/RunStatics.h"
#include "engine/log/Log.h"
#include "tavorin/ads/InterstitialAds.h"
#include "tavorin/ads/RemoteConfigGate.h"
#include "tavorin/common/FailGoOnReward.h"
#include "zestora/adsevents/AdsManager.h"
#include "zestora/core/IRemoteConfig.h"
#include "zestora/core/InitScript.h"
#include "zestora/system/ServerTime.h"

namespace Tavorin::Scripts::Ads {

using Zestora::Scripts::AdsEvents::AdsManager;
namespace Core = Zestora::Scripts::Core;

void TavAdsManager::Awake() {
    registered_ = engine::RegisterPersistent(THIS, *this);
    if (!registered_) return;
    engine::Publish(Core::IAdsCoordinator::instance, this);
    RemoteConfigGate::Install();
    // THIS is looked up when the callback runs, not captured, so a call after the coordinator is
    // gone does nothing.
    Core::InitScript::services.NoAds = [] {
        if (THIS) THIS->NoAds();
    };
}

void TavAdsManager::OnDestroy() {
    if (!registered_) return;
    engine::UnregisterPersistent(THIS, *this);
    // Cleared only while it still points here, so a coordinator published later keeps its place.
    if (Core::IAdsCoordinator::instance == this) Core::IAdsCoordinator::instance = nullptr;
}

void TavAdsManager::NoAds() {
    // The choice is stored first and does not depend on an AdsManager being there to close the
    // banner.
    engine().prefs().SetInt(AdsManager::kRemoveAdsKey, 1);
    engine().prefs().Save();
    if (AdsManager::THIS) AdsManager::THIS->CloseAds();
}

void TavAdsManager::OnMapAdsCheck() {
    if (!engine().net().IsReachable()) return;
    if (Core::IRemoteConfig* config = Core::IRemoteConfig::instance) config->OnMapCheck();
    if (AdsManager::THIS) AdsManager::THIS->OnMapAdsCheck();
    if (InterstitialAds::THIS) InterstitialAds::THIS->OnMapAdsCheck();
    if (auto* time = Zestora::Scripts::System::ServerTime::THIS) time->GetServerTime();
}

void TavAdsManager::OnGamingAdsCheck() {
    if (!engine().net().IsReachable()) return;
    if (FailGoOnReward::THIS) FailGoOnReward::THIS->OnGamingAdsCheck();
}

}  // namespace Tavorin::Scripts::Ads
