#include "tavorin/ads/InterstitialAds.h"

#include "engine/Engine.h"
#include "engine/core/PersistentInstance.h"
#include "engine/core/RunStatics.h"
#include "engine/log/Log.h"
#include "tavorin/common/TavorinPrefKeys.h"
#include "tavorin/tavsystems/config/EnumEventId.h"
#include "zestora/adsevents/AdsManager.h"
#include "zestora/core/IRemoteConfig.h"

namespace Tavorin::Scripts::Ads {

using engine::Log;
using Tavorin::Scripts::TavSystems::Config::EnumEventId;
using Tavorin::Scripts::TavSystems::Config::EventName;
using Zestora::Scripts::AdsEvents::AdsManager;

namespace {

void NoteLoaded(const engine::AdFlag& loaded) {
    Log("插屏 Loaded");
    loaded.Set();
}

void NoteLoadFailure(const engine::AdError& error) {
    Log("HandleInterstitialFailedToLoad event received with message: " + error.message);
}

}  // namespace

void InterstitialAds::Awake() {
    registered_ = engine::RegisterPersistent(THIS, *this);
    if (registered_) engine::Publish(Zestora::Scripts::Core::IInterstitial::instance, this);
}

void InterstitialAds::OnDestroy() {
    if (!registered_) return;
    engine::UnregisterPersistent(THIS, *this);
    if (Zestora::Scripts::Core::IInterstitial::instance == this)
        Zestora::Scripts::Core::IInterstitial::instance = nullptr;
}

// NOTE: an interstitial disabled and enabled again hears its advert again; otherwise the close of
// an advert loaded before would never be reported and the level end would wait for it.
void InterstitialAds::OnEnable() {
    if (registered_ && inner && !onClosed_.Active()) Subscribe();
}

void InterstitialAds::OnDisable() {
    Unsubscribe();
}

void InterstitialAds::Unsubscribe() {
    onLoaded_.Reset();
    onFailed_.Reset();
    onClosed_.Reset();
}

void InterstitialAds::Start() {
    if (registered_) RequestAd();
}

// NOTE: the notifications only note what happened; the events of the named-event bus go out
// here, inside the frame loop, whichever thread the advert reported on.
void InterstitialAds::Update() {
    if (!registered_) return;
    if (loaded_.Take()) engine().events().Emit(EventName(EnumEventId::InnerLoaded));
    if (closed_.Take()) VideoClosed();
}

bool InterstitialAds::AdsRemoved() {
    return engine().prefs().GetInt(AdsManager::kRemoveAdsKey, 0) != 0;
}

void InterstitialAds::RequestAd() {
    if (AdsRemoved()) return;
    inner = engine().services().ads().CreateInterstitialAd(AndroidAdsId);
    const AdsManager* manager = AdsManager::THIS;
    adRequest = engine::AdRequest::ForTestDevice(manager ? manager->testDeviceId : "");
    // NOTE: the handlers are subscribed before the load starts, so an answer that comes at once
    // is heard too.
    Subscribe();
    inner->LoadAd(adRequest);
}

void InterstitialAds::Subscribe() {
    onLoaded_ = inner->OnAdLoaded.Subscribe([flag = loaded_] { NoteLoaded(flag); });
    onFailed_ = inner->OnAdFailedToLoad.Subscribe(NoteLoadFailure);
    onClosed_ = inner->OnAdClosed.Subscribe([flag = closed_] { flag.Set(); });
}

void InterstitialAds::ShowAds() {
    if (!Zestora::Scripts::Core::RemoteConfigAllowsAds() ||
        engine().prefs().GetInt(AdsManager::kRemoveAdsKey, 0) == 1) {
        VideoClosed();
        return;
    }
    if (engine().prefs().GetInt(PrefKeys::OpenLevel, 1) <= kSilentUpToLevel) {
        VideoClosed();
        return;
    }
    Log("展示激励视频 插页ads");
    if (!isLoaded()) {
        Log("插页ads没有准备好！！");
        VideoClosed();
        return;
    }
    Log("插页准备好了播放");
    inner->Show();
}

void InterstitialAds::OnMapAdsCheck() {
    if (!isLoaded()) RequestAd();
}

void InterstitialAds::VideoClosed() {
    engine().events().Emit(EventName(EnumEventId::InnerClosed));
    Unsubscribe();
    inner.reset();
    RequestAd();
}

void InterstitialAds::HandleRewardBasedVideoLoaded() {
    NoteLoaded(loaded_);
}

void InterstitialAds::HandleInterstitialFailedToLoad(const engine::AdError& error) {
    NoteLoadFailure(error);
}

void InterstitialAds::HandleRewardBasedVideoClosed() {
    closed_.Set();
}

}  // namespace Tavorin::Scripts::Ads
