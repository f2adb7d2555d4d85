/*
 * Runs the banner and the rewarded video for the one instance that registers itself in Awake. Ad
 * callbacks set flags, and Update takes them to grant the life, request the next video and place
 * the banner. A showing begins in ShowReward and ends with a reward or with
 * OnVideoEndedWithoutReward.
 */
#include "zestora/adsevents/AdsManager.h"

#include "engine/Engine.h"
#include "engine/core/PersistentInstance.h"
#include "engine/log/Log.h"
#include "zestora/core/IRemoteConfig.h"
#include "zestora/core/InitScript.h"

namespace Zestora::Scripts::AdsEvents {

using engine::Log;

namespace {

void NoteLifeReward(const engine::AdFlag& rewarded, const engine::AdReward& reward) {
    Log("发放激励视频奖励！" + std::to_string(static_cast<int>(reward.amount)) + " " + reward.type);
    rewarded.Set();
}

}  // namespace

void AdsManager::Awake() {
    // If registration fails, registered_ stays false and keeps OnEnable, Start and Update of this
    // instance idle.
    registered_ = engine::RegisterPersistent(THIS, *this);
    if (!registered_) return;
    if (testDeviceId.empty()) testDeviceId = kDefaultTestDeviceId;
    engine().services().ads().Initialize({});
}

void AdsManager::OnDestroy() {
    engine::UnregisterPersistent(THIS, *this);
}

void AdsManager::OnEnable() {
    if (!registered_) return;
    Log("admg OnEnable");
    SubscribeBanner();
}

// NOTE: a remote configuration made after this manager was enabled is heard from the frame it
// appears in, so the banner never depends on which of the two a scene creates first.
void AdsManager::SubscribeBanner() {
    // Update calls this each frame, so an active subscription must return here or RequestBanner
    // would be subscribed again and again.
    if (notAuditSubscription_.Active()) return;
    Core::IRemoteConfig* config = Core::IRemoteConfig::instance;
    if (engine::SubscriberList<>* allowed = config ? config->notAuditEvent() : nullptr)
        notAuditSubscription_ = allowed->Subscribe([this] { RequestBanner(); });
}

void AdsManager::OnDisable() {
    notAuditSubscription_.Reset();
    if (rewardBasedVideo) {
        rewardBasedVideo->OnAdClosed.Clear();
        rewardBasedVideo->OnUserEarnedReward.Clear();
    }
}

void AdsManager::Start() {
    if (registered_) RequestRewardBasedVideo();
}

// NOTE: the notifications only note what happened; the reward is matched against the wallet's
// current reward kind and the next video is requested here, on the main thread.
void AdsManager::Update() {
    if (!registered_) return;
    SubscribeBanner();
    // Reward notes are taken before the close is handled. When both arrive in one frame,
    // rewardedThisShow_ is already set and the showing is not reported as unrewarded.
    TakeVideoNotes();
    if (addOneLife) {
        addOneLife = false;
        if (Core::InitScript* wallet = Core::InitScript::Instance) wallet->AddLife(1);
    }
    if (videoClosed_.Take()) {
        RequestRewardBasedVideo();
        if (waitingForVideo_ && !rewardedThisShow_) EndWithoutReward();
        waitingForVideo_ = false;
    }
    // Take runs first, so the note is used up even when there is no banner.
    if (bannerLoaded_.Take() && bannerView) bannerView->SetPosition(engine::AdPosition::Bottom);
}

void AdsManager::TakeVideoNotes() {
    if (!videoRewarded_.Take()) return;
    // Any earned reward counts for the showing, but a life is added only when the wallet's current
    // kind is GetLifes.
    rewardedThisShow_ = true;
    const Core::InitScript* wallet = Core::InitScript::Instance;
    if (wallet && wallet->currentReward == Core::RewardsType::GetLifes) addOneLife = true;
}

engine::AdRequest AdsManager::Request() const {
    return engine::AdRequest::ForTestDevice(testDeviceId);
}

void AdsManager::RequestBanner() {
    // Since bannerView stays set after CloseAds, a closed banner is not requested again by this
    // manager.
    if (bannerView || engine().prefs().GetInt(kRemoveAdsKey, 0) == 1) return;
    Log("request展示底部banner");
    engine::AdNetwork& ads = engine().services().ads();
    const engine::Vector2 screen = engine().input().screenSize();
    const bool portrait = screen.y >= screen.x;
    bannerView = ads.CreateBanner(androidBannerAdId, ads.AnchoredAdaptiveBannerSize(portrait),
                                  engine::AdPosition::Bottom);
    // The callback captures the flag and not this, so it does not depend on the manager still
    // existing.
    bannerView->OnBannerLoaded.Add([flag = bannerLoaded_] { flag.Set(); });
    bannerView->LoadAd(Request());
}

void AdsManager::CloseAds() {
    if (bannerView) bannerView->Destroy();
}

void AdsManager::RequestRewardBasedVideo() {
    Log("加载");
    rewardBasedVideo = engine().services().ads().CreateRewardedAd(androidRewardedAdId);
    // Handlers are attached before LoadAd so that no event of the new video is missed.
    rewardBasedVideo->OnAdClosed.Add([closed = videoClosed_] { closed.Set(); });
    rewardBasedVideo->OnUserEarnedReward.Add(
        [rewarded = videoRewarded_](const engine::AdReward& reward) { NoteLifeReward(rewarded, reward); });
    rewardBasedVideo->LoadAd(Request());
}

void AdsManager::ShowReward(Core::RewardsType) {
    Log("展示激励视频 ShowReward");
    // Both fields are set before the checks below, because UserOptToWatchAd and Update read them
    // to decide whether a showing ended unrewarded.
    waitingForVideo_ = true;
    rewardedThisShow_ = false;
    if (!Core::RemoteConfigAllowsAds()) {
        EndWithoutReward();
        return;
    }
    UserOptToWatchAd();
}

void AdsManager::UserOptToWatchAd() {
    if (lifeVideoLoaded()) {
        Log("激励视准备好了！！");
        rewardBasedVideo->Show();
        return;
    }
    Log("激励视频没有准备好！！");
    // A call that did not come through ShowReward has no showing to end, so nothing is raised.
    if (waitingForVideo_) EndWithoutReward();
}

void AdsManager::HandleRewardBasedVideoRewarded(const engine::AdReward& reward) {
    NoteLifeReward(videoRewarded_, reward);
}

void AdsManager::HandleRewardBasedVideoClosed() {
    videoClosed_.Set();
}

void AdsManager::OnMapAdsCheck() {
    if (!engine().net().IsReachable()) return;
    // A video that is already loaded is kept; only a missing or unloaded one is requested anew.
    if (!lifeVideoLoaded()) RequestRewardBasedVideo();
}

void AdsManager::EndWithoutReward() {
    // Clearing this keeps a later close from reporting the same showing again.
    waitingForVideo_ = false;
    OnVideoEndedWithoutReward.Raise();
}

}  // namespace Zestora::Scripts::AdsEvents
