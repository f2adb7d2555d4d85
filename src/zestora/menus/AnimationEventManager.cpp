#include "zestora/menus/AnimationEventManager.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "zestora/adsevents/AdsManager.h"
#include "zestora/core/InitScript.h"
#include "zestora/menus/PreFailed.h"
#include "zestora/system/MenuReference.h"
#include "zestora/system/SoundBase.h"

namespace Zestora::Scripts::Menus {

void AnimationEventManager::FailedVideoCompleted() {
    if (auto* offer = gameObject().GetComponent<PreFailed>()) offer->Continue(true);
}

void AnimationEventManager::ShowAds() {
    System::SoundBase::PlayClick(engine());
    if (gameObject().name() == "LiveShop") {
        ShowLifeVideo();
        return;
    }
    if (gameObject().name() != "PreFailed") return;
    if (videoLoaded && videoLoaded() && showVideo) {
        if (reportAddFive && !engine().app().isEditor()) reportAddFive();
        showVideo();
        return;
    }
    // NOTE: a video lost between the button showing and the press (it failed, or was replaced by
    // a fresh load) takes only the button away; the level is not given up for the player, who
    // still has the paid continue and the give-up button, and the button returns once a video loads.
    engine::Log("AnimationEventManager: no continue video loaded, the video button goes");
    if (engine::GameObject* video = gameObject().Find("Panel/Buttons/VideoBtn")) video->SetActive(false);
}

// NOTE: the life shop is hidden before it is known whether a video will play; when none plays to
// its reward (not allowed, not loaded, cannot be shown, closed early) the shop comes back, so the
// player is never left on the map without the life and without the shop.
void AnimationEventManager::ShowLifeVideo() {
    if (Core::InitScript* wallet = Core::InitScript::Instance)
        wallet->currentReward = Core::RewardsType::GetLifes;
    System::MenuReference* menus = System::MenuReference::THIS;
    if (engine::GameObject* shop = menus ? menus->LiveShop.get() : nullptr) shop->SetActive(false);
    if (reportAddLife && !engine().app().isEditor()) reportAddLife();
    AdsEvents::AdsManager* ads = AdsEvents::AdsManager::THIS;
    if (!ads) {
        engine::Log("AnimationEventManager: no ad manager, the life shop comes back");
        BringBackLifeShop();
        return;
    }
    lifeVideoEnded_ = ads->OnVideoEndedWithoutReward.Subscribe([this] { BringBackLifeShop(); });
    ads->ShowReward(Core::RewardsType::GetLifes);
}

void AnimationEventManager::BringBackLifeShop() {
    lifeVideoEnded_.Reset();
    System::MenuReference* menus = System::MenuReference::THIS;
    if (engine::GameObject* shop = menus ? menus->LiveShop.get() : nullptr) shop->SetActive(true);
}

}  // namespace Zestora::Scripts::Menus
