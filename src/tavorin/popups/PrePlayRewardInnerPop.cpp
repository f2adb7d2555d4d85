/*
 * Runs the rewarded offer shown before a level. OpenInsteadOfPlay opens the popup and InitPanel
 * starts a one-second timer, whose ticks pass through an atomic flag to Update, where the
 * countdown is kept. At zero the advert is shown, and its events come back through
 * adsShowOverEvent, which grants the reward, and adsCloseEvent, which shows the reward if there is
 * one and closes the panel. The level is started from an OnClose handler, after the closing
 * animation. The closing_ flag makes the whole exit happen once.
 */
#include "tavorin/popups/PrePlayRewardInnerPop.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/ui/UiGroup.h"
#include "engine/render/ui/UiImage.h"
#include "engine/task/Waits.h"
#include "tavorin/ads/PrePlayRewardInnerAds.h"
#include "tavorin/common/TavorinPrefKeys.h"
#include "zestora/core/GUIUtils.h"
#include "zestora/core/IRemoteConfig.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/menus/MenuWidgets.h"
#include "zestora/system/IPopupScreen.h"
#include "zestora/system/SoundBase.h"

namespace Tavorin::Scripts::Popups {

using Ads::PrePlayRewardInnerAds;
using engine::Log;
using Zestora::Scripts::Core::GameState;
using Zestora::Scripts::Core::GUIUtils;
using Zestora::Scripts::Core::InitScript;
using Zestora::Scripts::Core::LevelManager;
using Zestora::Scripts::Level::BoostType;
using Zestora::Scripts::System::SoundBase;

namespace {

// Moves a part of the reward display up by the rise, relative to where it stands.
void Rise(engine::Engine& engine, engine::GameObject& part) {
    auto* rect = part.GetComponent<engine::UiRect>();
    if (!rect) return;
    // The starting offset is fixed here and each step sets start plus y, so the steps do not add
    // up on one another.
    const engine::Vector2 from = rect->offset;
    engine.tweens()
        .Value(0, PrePlayRewardInnerPop::kRewardRise, PrePlayRewardInnerPop::kRewardSeconds,
               [ref = rect->handle<engine::UiRect>(), from](float y) {
                   if (engine::UiRect* r = ref.get()) r->offset = {from.x, from.y + y};
               })
        .SetLink(part);
}

void GrantMulticolorCandy() {
    if (InitScript* wallet = InitScript::Instance) wallet->BuyBoost(BoostType::MulticolorCandy, 0, 1);
}

}  // namespace

bool PrePlayRewardInnerPop::OpenInsteadOfPlay(engine::Engine& engine) {
    if (!Zestora::Scripts::Core::RemoteConfigAllowsAds()) return false;
    if (!PrePlayRewardInnerAds::THIS || !PrePlayRewardInnerAds::THIS->adIsLoaded()) return false;
    // A player with no stored level counts as level 0 and gets no offer.
    if (engine.prefs().GetInt(PrefKeys::OpenLevel, 0) < kFromLevel) return false;
    auto* screen = Zestora::Scripts::System::IPopupScreen::instance;
    if (!screen) return false;
    // The callback runs when the popup is created, so the countdown begins only then; the true
    // returned below means that the opening was requested.
    screen->OpenPopupByPath(kPath, [](engine::GameObject& popup) {
        if (auto* offer = popup.GetComponent<PrePlayRewardInnerPop>()) offer->InitPanel();
    });
    return true;
}

void PrePlayRewardInnerPop::InitPanel() {
    Log("PrePlayRewardInnerPop 开始倒计时 : ");
    t = std::make_unique<engine::RepeatingTimer>(1.0, [this] { T_Elapsed_Handle(); });
    // Unscaled time keeps the countdown going at its normal pace when the game is slowed or
    // paused; Update advances the timer with the same clock.
    t->Start(engine().clock().unscaledTime());
    getZuanShi = false;
    if (PrePlayRewardInnerAds* ads = PrePlayRewardInnerAds::THIS) {
        over_ = ads->adsShowOverEvent.Subscribe([this] { adsShowOverEvent(); });
        closed_ = ads->adsCloseEvent.Subscribe([this] { adsCloseEvent(); });
    }
}

void PrePlayRewardInnerPop::T_Elapsed_Handle() {
    Log("T_Elapsed_Handle ");
    oneSecond.store(true);
}

void PrePlayRewardInnerPop::Update() {
    if (t) t->Advance(engine().clock().unscaledTime());
    // The exchange reads and clears the flag in one step, so a tick that lands just afterwards is
    // kept for the next frame. Two ticks before the same frame count as one second.
    if (oneSecond.exchange(false)) CountOneSecond();
    // The timer's second arrives from its own thread: a still window looks for it now and then.
    if (t && t->running()) engine().WakeWithinUnscaled(0.05);
}

// With maxTimeCount at 5, the first tick makes timeCount 1 and shows 4; the fifth shows 0 and ends
// the countdown.
void PrePlayRewardInnerPop::CountOneSecond() {
    ++timeCount;
    if (engine::UiText* label = countdownTextNum.get())
        label->text = "Video Starting in " + std::to_string(maxTimeCount - timeCount) + "...";
    if (timeCount == maxTimeCount) CountdownOver();
}

void PrePlayRewardInnerPop::CountdownOver() {
    StopTimer();
    timeCount = 0;
    if (!engine().app().isEditor()) {
        if (PrePlayRewardInnerAds* ads = PrePlayRewardInnerAds::THIS) ads->ShowAds();
        // The popup stays open behind the advert, and the advert's events decide how it goes on.
        return;
    }
    // The editor has no advert: the reward comes as if one had been watched.
    if (closing_) return;
    closing_ = true;
    // The handler is added before Close, which leads to OnClose being raised once the closing
    // animation has had its time.
    OnClose.Add([] {
        GrantMulticolorCandy();
        if (LevelManager* lm = LevelManager::THIS) lm->BoostColorfullBomb = 1;
        GUIUtils::StartGame(false);
    });
    Close(false);
}

void PrePlayRewardInnerPop::adsShowOverEvent() {
    // NOTE: one reward per offer, however often the network reports it.
    if (getZuanShi || closing_) return;
    getZuanShi = true;
    // The reward is granted as soon as the advert has been watched; the display that follows the
    // advert's close is only a picture of it.
    GrantMulticolorCandy();
    if (LevelManager* lm = LevelManager::THIS) lm->BoostColorfullBomb += 1;
}

void PrePlayRewardInnerPop::CloseOnClick() {
    SoundBase::PlayClick(engine());
    adsCloseEvent();
}

// NOTE: the offer closes once: the close button pressed while the advert's own close is on its
// way (or during the reward display) would otherwise start the level, and spend a life, twice.
void PrePlayRewardInnerPop::adsCloseEvent() {
    Log("PrePlayRewardInnerPop 执行一次adsCloseEvent");
    // Stopped before the closing_ check and on every path, so a late tick cannot bring up the
    // advert while the popup is leaving.
    StopTimer();
    timeCount = 0;
    if (closing_) return;
    closing_ = true;
    // Without a finished advert there is nothing to show, and the level starts without the reward.
    if (!getZuanShi) {
        ClosePanel();
        return;
    }
    StartTask(reward({RewardDTO{1, zuanshi}}));
}

engine::Task PrePlayRewardInnerPop::reward(std::vector<RewardDTO> rewardSingleList) {
    SoundBase::PlayClick(engine());
    // The displays run one after another, and the panel closes after the last has gone.
    for (const RewardDTO& one : rewardSingleList) co_await ShowReward(one);
    ClosePanel();
}

engine::Task PrePlayRewardInnerPop::ShowReward(RewardDTO reward) {
    engine::GameObject* display = engine().Instantiate(LevelAndStarChestRewardResultPanel, &transform());
    engine::GameObject* icon = display ? display->Find("BubbleIcon") : nullptr;
    engine::GameObject* text = display ? display->Find("BubbleIconInfoText") : nullptr;
    if (!icon || !text) {
        Log("PrePlayRewardInnerPop: the reward display has no BubbleIcon or BubbleIconInfoText");
        if (display) display->Destroy();
        // Only the picture is lost: the reward was granted earlier, and reward() still goes on to
        // close the panel.
        co_return;
    }
    SoundBase::Play(engine(), SoundBase::Instance ? SoundBase::Instance->colorBombExpl : "colorBombExpl");
    if (engine::GameObject* old = icon->Find("Picture")) old->Destroy();
    Zestora::Scripts::Menus::CreateBoostTile(*icon, "Picture", {{0.5f, 0.5f}, {120, 120}}, reward.sprite)
        .raycastTarget = false;
    if (auto* label = text->GetComponent<engine::UiText>()) label->text = "X " + std::to_string(reward.count);
    for (engine::GameObject* part : {icon, text}) Rise(engine(), *part);
    // The icon fades through its group and the text through its colour, both to 0.2 over the same
    // 1.1 seconds as the rise, so the movement is over when the display is destroyed.
    if (auto* group = icon->GetComponent<engine::UiGroup>())
        engine()
            .tweens()
            .Value(group->alpha, 0.2f, kRewardSeconds,
                   [ref = group->handle<engine::UiGroup>()](float a) {
                       if (engine::UiGroup* g = ref.get()) g->alpha = a;
                   })
            .SetEase(engine::Ease::InOutSine)
            .SetLink(*icon);
    if (auto* label = text->GetComponent<engine::UiText>())
        engine()
            .tweens()
            .Value(label->color.a, 0.2f, kRewardSeconds,
                   [ref = label->handle<engine::UiText>()](float a) {
                       if (engine::UiText* l = ref.get()) l->color.a = a;
                   })
            .SetLink(*text);
    co_await engine::Seconds(kRewardSeconds);
    display->Destroy();
}

void PrePlayRewardInnerPop::ClosePanel() {
    // The game state is checked when OnClose is raised, not when the handler is added, so a game
    // that has left the map by then does not start a level.
    OnClose.Add([] {
        if (LevelManager::GetGameStatus() == GameState::Map) GUIUtils::StartGame(false);
    });
    Close(false);
}

// Ends the countdown but leaves the popup open; calling InitPanel again counts from the beginning.
void PrePlayRewardInnerPop::stopCountdown() {
    StopTimer();
    timeCount = 0;
}

void PrePlayRewardInnerPop::StopTimer() {
    if (t) t->Stop();
    // Discards a tick already flagged but not yet counted, which the next Update would otherwise
    // still count after the stop.
    oneSecond.store(false);
}

void PrePlayRewardInnerPop::OnDisable() {
    // Both callbacks hold a bare pointer to this popup, so they are detached when it is disabled.
    over_.Reset();
    closed_.Reset();
}

}  // namespace Tavorin::Scripts::Popups
