/*
 * Runs the continue offer after a failed level: ShowPanel starts a delay, OpenOffer checks that
 * the level is still waiting and opens the menu, and the video's events switch the video button or
 * grant the continue. These steps share isFirstFail, which is true while the attempt's video
 * continue is unused; a granted reward clears it, and loading a level or entering the game sets it
 * again. Awake installs the hooks for AnimationEventManager, while the event subscriptions come
 * with Start or a later enable and go with OnDisable.
 */
#include "tavorin/menus/PreFailedManager.h"

#include "engine/Engine.h"
#include "engine/core/RunStatics.h"
#include "engine/log/Log.h"
#include "tavorin/common/FailGoOnReward.h"
#include "zestora/core/IAnalyticsManager.h"
#include "zestora/core/LevelManager.h"
#include "zestora/menus/PreFailed.h"
#include "zestora/system/MenuReference.h"

namespace Tavorin::Scripts::Menus::PreFailed {

using engine::Log;
using Zestora::Scripts::Core::GameState;
using Zestora::Scripts::Core::IContinueOffer;
using Zestora::Scripts::Core::LevelManager;
using Zestora::Scripts::Menus::AnimationEventManager;

void PreFailedManager::Awake() {
    engine::Publish(THIS, this);
    engine::Publish(IContinueOffer::instance, this);
    // The hooks capture nothing and look the video up through THIS at each call, so they still
    // work when it appears later and do nothing, or answer false, while it is absent.
    AnimationEventManager::videoLoaded = [] {
        return FailGoOnReward::THIS && FailGoOnReward::THIS->AdsIsLoaded();
    };
    AnimationEventManager::showVideo = [] {
        if (FailGoOnReward::THIS) FailGoOnReward::THIS->ShowReward();
    };
    AnimationEventManager::reportAddFive = [] {
        if (auto* analytics = Zestora::Scripts::Core::IAnalyticsManager::instance) analytics->addFive("ads");
    };
}

PreFailedManager::~PreFailedManager() {
    // Cleared only while they still point here, so another instance that has taken over keeps its
    // place.
    if (THIS == this) THIS = nullptr;
    if (IContinueOffer::instance == this) IContinueOffer::instance = nullptr;
    AnimationEventManager::videoLoaded = nullptr;
    AnimationEventManager::showVideo = nullptr;
    AnimationEventManager::reportAddFive = nullptr;
}

void PreFailedManager::Start() {
    started_ = true;
    Subscribe();
}

void PreFailedManager::OnEnable() {
    // An enable before Start subscribes nothing; Start makes the first subscriptions and sets the
    // flag that lets later enables renew them.
    if (started_) Subscribe();
}

void PreFailedManager::OnDisable() {
    subscriptions_.clear();
}

void PreFailedManager::Subscribe() {
    // Dropping the old subscriptions first keeps a repeated call from attaching each handler
    // twice.
    subscriptions_.clear();
    subscriptions_.push_back(LevelManager::OnLevelLoaded.Subscribe([this] { OnLevelLoaded(); }));
    if (FailGoOnReward* video = FailGoOnReward::THIS) {
        subscriptions_.push_back(video->adsCloseEvent.Subscribe([this] { adsCloseEvent(); }));
        subscriptions_.push_back(video->adsShowOverEvent.Subscribe([this] { adsShowOverEvent(); }));
        subscriptions_.push_back(video->adsShowLoadedEvent.Subscribe([this] { adsShowLoadedEvent(); }));
    } else {
        Log("PreFailedManager: no continue video, the offer has no video button");
    }
    subscriptions_.push_back(LevelManager::OnEnterGame.Subscribe([this] { OnEnterGame(); }));
}

void PreFailedManager::OnEnterGame() {
    Log("OnEnterGame ChangeFirstFlag:True");
    isFirstFail = true;
}

void PreFailedManager::ShowPanel() {
    // A second call within the delay replaces the pending opening, so the offer opens once,
    // counted from the last call.
    delay_.Kill();
    delay_ = engine().tweens().DelayedCall(kDelaySeconds, [this] { OpenOffer(); });
    // The callback captures this, so the delayed call is bound to the object's lifetime.
    delay_.SetTarget(life().Watch());
}

void PreFailedManager::OpenOffer() {
    // The player may have left the level in the meantime.
    if (LevelManager::GetGameStatus() != GameState::PreFailed) return;
    auto* menus = Zestora::Scripts::System::MenuReference::THIS;
    engine::GameObject* offer = menus ? menus->PreFailed.get() : nullptr;
    auto* preFailed = offer ? offer->GetComponent<Zestora::Scripts::Menus::PreFailed>() : nullptr;
    if (!preFailed) {
        Log("PreFailedManager: no continue offer in the menus, the level is lost");
        // With no offer to accept or decline, the level would stay in PreFailed, so it is ended
        // here.
        if (LevelManager* lm = LevelManager::THIS) lm->gameStatus(GameState::GameOver);
        return;
    }
    // Called before the offer becomes active, so code that runs on enabling finds it already
    // prepared.
    preFailed->SetFailed();
    offer->SetActive(true);
    if (engine::GameObject* buttons = Buttons.get()) buttons->SetActive(true);
    Log(std::string("isFirstFail:") + (isFirstFail ? "True" : "False"));
    // If no video is loaded yet, the offer opens without the button, and adsShowLoadedEvent can
    // still add it.
    ShowVideoButton(isFirstFail && FailGoOnReward::THIS && FailGoOnReward::THIS->AdsIsLoaded());
}

void PreFailedManager::ShowVideoButton(bool on) {
    if (engine::GameObject* button = VideoBtn.get()) button->SetActive(on);
}

void PreFailedManager::adsShowLoadedEvent() {
    if (isFirstFail) ShowVideoButton(true);
}

// NOTE: the continue is paid only while the offer is open and waiting and this attempt's video
// continue is not yet taken: a second reward report, or one arriving after the player has paid or
// given up, would otherwise add moves to a level that no longer waits for them.
void PreFailedManager::adsShowOverEvent() {
    if (!isFirstFail || !OfferWaiting()) {
        Log("PreFailedManager: a video reward with no continue waiting, nothing given");
        return;
    }
    if (AnimationEventManager* actions = animationEventManager.get()) actions->FailedVideoCompleted();
    isFirstFail = false;
}

// An offer object that is missing, inactive (itself or through a parent) or already closing does
// not count as waiting.
bool PreFailedManager::OfferWaiting() const {
    auto* menus = Zestora::Scripts::System::MenuReference::THIS;
    engine::GameObject* offer = menus ? menus->PreFailed.get() : nullptr;
    auto* preFailed = offer ? offer->GetComponent<Zestora::Scripts::Menus::PreFailed>() : nullptr;
    return preFailed && offer->activeInHierarchy() && !preFailed->closing();
}

void PreFailedManager::adsCloseEvent() {
    // Hidden first, then shown again only if another video is ready and the continue is unused.
    // After a granted reward isFirstFail is false, so the button stays hidden.
    ShowVideoButton(false);
    if (FailGoOnReward::THIS && FailGoOnReward::THIS->AdsIsLoaded() && isFirstFail) ShowVideoButton(true);
}

}  // namespace Tavorin::Scripts::Menus::PreFailed
