#include "zestora/menus/AnimationEventManager.h"

#include "engine/Engine.h"
#include "zestora/menus/PreFailed.h"
#include "zestora/system/SoundBase.h"

namespace Zestora::Scripts::Menus {

void AnimationEventManager::ResetStatics() {
    videoLoaded = nullptr;
    showVideo = nullptr;
    reportAddFive = nullptr;
}

void AnimationEventManager::FailedVideoCompleted() {
    if (auto* offer = gameObject().GetComponent<PreFailed>()) offer->Continue(true);
}

void AnimationEventManager::ShowAds() {
    System::SoundBase::PlayClick(engine());
    if (gameObject().name() != "PreFailed") return;
    auto* offer = gameObject().GetComponent<PreFailed>();
    if (videoLoaded && videoLoaded() && showVideo) {
        if (reportAddFive && !engine().app().isEditor()) reportAddFive();
        showVideo();
        return;
    }
    if (offer) offer->GiveUp();
}

}  // namespace Zestora::Scripts::Menus
