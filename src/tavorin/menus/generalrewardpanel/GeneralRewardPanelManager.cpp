/*
 * Presents one reward at a time and runs the caller's payout when the player takes it. ShowPanel
 * stores the payout and starts a timed animation, and the buttons appear only when its movement
 * ends. Taking the reward consumes the payout and ends the showing. Doubling waits for the video
 * event, which only raises a flag; Update then pays once and presents the reward again with the
 * payout kept for the final take. showing_ guards the whole sequence, and the holder must be put
 * back before each new animation because its resting place is measured anew.
 */
#include "tavorin/menus/generalrewardpanel/GeneralRewardPanelManager.h"

#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/ui/UiBuilders.h"
#include "engine/task/Waits.h"
#include "tavorin/menus/TavPop.h"
#include "tavorin/menus/generalrewardpanel/RewardPicture.h"
#include "zestora/core/IAnalyticsManager.h"
#include "zestora/system/SoundBase.h"

namespace Tavorin::Scripts::Menus::GeneralRewardPanel {
namespace {

const char* Bool(bool value) {
    return value ? "True" : "False";
}

// The button is made pressable even when it is being hidden, unless told otherwise. That is how
// Present undoes the lock that GetRewardBtnOnClick leaves on the take button.
void Show(const engine::Handle<engine::GameObject>& object, bool shown, bool pressable = true) {
    engine::GameObject* o = object.get();
    if (!o) return;
    o->SetActive(shown);
    if (auto* button = o->GetComponent<engine::UiButton>()) button->interactable = pressable;
}

}  // namespace

void GeneralRewardPanelManager::Awake() {
    Show(GetRewardBtn, false);
    Show(DubbleBtn, false);
}

void GeneralRewardPanelManager::Start() {
    SubscribeToPlacement();
}

void GeneralRewardPanelManager::OnDisable() {
    overSubscription_.Reset();
    loadedSubscription_.Reset();
}

void GeneralRewardPanelManager::SubscribeToPlacement() {
    // Start and each accepted ShowPanel come through here, so a link that was not there at Start,
    // or subscriptions dropped by OnDisable, are picked up at the next showing. The check keeps an
    // active subscription from being made again.
    if (overSubscription_.Active()) return;
    const std::optional<RewardedVideoLink> link = dubblePlacement ? dubblePlacement() : std::nullopt;
    if (!link) return;
    auto self = handle<GeneralRewardPanelManager>();
    if (link->adsShowOverEvent)
        overSubscription_ = link->adsShowOverEvent->Subscribe([self] {
            if (auto* m = self.get()) m->AdsShowOverEvent();
        });
    if (link->adsShowLoadedEvent)
        loadedSubscription_ = link->adsShowLoadedEvent->Subscribe([self] {
            if (auto* m = self.get()) m->AdsShowLoadedEvent();
        });
}

void GeneralRewardPanelManager::ShowPanel(const engine::GameObject& rewardObj, bool showDubbleAdBtn,
                                          std::function<void()> action) {
    // NOTE: one showing at a time; a second one would take over the first one's reward.
    if (showing_) {
        engine::Log("GeneralRewardPanelManager: a reward is already on show, the new one is not shown");
        return;
    }
    SubscribeToPlacement();
    showing_ = true;
    isDubbleOnclick = false;
    dubbleAsked_ = false;
    rewardAction = std::move(action);
    Present(&rewardObj, showDubbleAdBtn);
}

// Shared by the first showing and the doubled one. It leaves rewardAction and the flags alone and
// does not destroy the picture it replaces, which is left to PayDubble.
void GeneralRewardPanelManager::Present(const engine::GameObject* rewardObj, bool showDubbleAdBtn) {
    if (engine::GameObject* panel = GeneralRewardPanel.get()) {
        panel->SetActive(true);
        Show(GetRewardBtn, false);
        Show(DubbleBtn, false);
        if (auto* pop = panel->GetComponent<TavPop>()) pop->Open();
    }
    engine::GameObject* parent = RewardObjParent.get();
    if (!parent) return;
    parent->SetActive(true);
    // PayDubble can pass null when the earlier picture is already gone; an empty object then takes
    // its place so the animation and the buttons still follow.
    engine::GameObject& copy = rewardObj ? RewardPicture::CopyOf(*rewardObj, *parent)
                                         : engine::CreateUiObject(*parent, "Reward", {}).gameObject();
    thisRewardObj = copy.handle();
    // A wait still running from an earlier Present would otherwise start a second movement of the
    // same holder.
    StopTask(showTask_);
    showTask_ = StartTask(RunShow(showDubbleAdBtn));
}

engine::Task GeneralRewardPanelManager::RunShow(bool showDubbleAdBtn) {
    co_await engine::Seconds(kWaitSeconds);
    engine::GameObject* parent = RewardObjParent.get();
    if (!parent) co_return;
    // Measured before the tweens start, because PutRewardObjParentBack restores these values. The
    // take and double buttons are shown only after the movement, so their presses find them
    // recorded.
    rewardObjHistoryPos = parent->transform().localPosition();
    rewardObjHistoryScale_ = parent->transform().localScale().x;
    auto target = parent->handle();
    auto& tweens = engine().tweens();
    // The move is relative: a holder resting at y 100 ends at -280. With the wait of 1 second and
    // the move of 2, the buttons come about 3 seconds after the showing starts.
    tweens
        .To([target] { return target ? target->transform().localPosition() : engine::Vector3{}; },
            [target](engine::Vector3 p) {
                if (engine::GameObject* o = target.get()) o->transform().localPosition(p);
            },
            {0, kMoveBy, 0}, kMoveSeconds)
        .SetRelative()
        .SetLink(*parent)
        .OnComplete([self = handle<GeneralRewardPanelManager>(), showDubbleAdBtn] {
            if (auto* m = self.get()) m->RewardObjParentOnComplete(showDubbleAdBtn);
        });
    tweens
        .To(
            [target] {
                return target ? target->transform().localScale() : engine::Vector3{1, 1, 1};
            },
            [target](engine::Vector3 s) {
                if (engine::GameObject* o = target.get()) o->transform().localScale(s);
            },
            {kScaleTo, kScaleTo, 0}, kMoveSeconds)
        .SetLink(*parent);
}

void GeneralRewardPanelManager::RewardObjParentOnComplete(bool showDubbleAdBtn) {
    Show(GetRewardBtn, true);
    const std::optional<RewardedVideoLink> link = dubblePlacement ? dubblePlacement() : std::nullopt;
    const bool loaded = link && link->AdsIsLoaded && link->AdsIsLoaded();
    engine::Log(std::string("RewardObjParentOnComplete dubbleBtnCanShow:") + Bool(loaded) +
                "showDubbleAdBtn:" + Bool(showDubbleAdBtn));
    engine::UiText* info = InfoText.get();
    // Both conditions count: PayDubble passes false, so a doubled reward is not offered for
    // doubling again even if another video is loaded.
    if (loaded && showDubbleAdBtn) {
        if (info) info->text = "Watch Ad To Get Double Reward !";
        Show(DubbleBtn, true);
        return;
    }
    if (info) info->text = isDubbleOnclick ? "X2 Dubble For You! Have Fun!" : "Goods For You! Have Fun!";
    Show(DubbleBtn, false);
}

void GeneralRewardPanelManager::GetRewardBtnOnClick() {
    isDubbleOnclick = false;
    dubbleAsked_ = false;
    // NOTE: the action is handed over before it runs, so a second press before the panel has gone
    // (or a late video reward) cannot pay the same showing again.
    std::function<void()> action = std::move(rewardAction);
    // A moved-from std::function may still hold something, so the explicit null is what makes a
    // second press find no payout.
    rewardAction = nullptr;
    // showing_ is still true here, so an action that itself calls ShowPanel is refused.
    if (action) action();
    // The button stays visible for its "Pressed" animation but no longer takes presses.
    Show(GetRewardBtn, true, false);
    if (engine::GameObject* button = GetRewardBtn.get())
        if (auto* animator = button->GetComponent<engine::Animator>()) animator->SetTrigger("Pressed");
    Zestora::Scripts::System::SoundBase::PlayClick(engine());
    Close();
    PutRewardObjParentBack();
    // Cleared before the pop closes, so Update does not treat the closing panel as one hidden from
    // outside.
    showing_ = false;
    if (engine::GameObject* panel = GeneralRewardPanel.get())
        if (auto* pop = panel->GetComponent<TavPop>()) pop->Close();
}

void GeneralRewardPanelManager::DubbleBtnOnClick() {
    Zestora::Scripts::System::SoundBase::PlayClick(engine());
    // Both flags go up before ShowReward, because AdsShowOverEvent ignores a reward that was not
    // asked for. isDubbleOnclick outlives the payment and picks the "X2" text.
    isDubbleOnclick = true;
    dubbleAsked_ = true;
    if (const std::optional<RewardedVideoLink> link = dubblePlacement ? dubblePlacement() : std::nullopt;
        link && link->ShowReward)
        link->ShowReward();
    Show(DubbleBtn, false);
    // The doubled showing moves the holder again from where it stands. Without this reset, a
    // holder already moved by -380 would end at -760 and have no growth left to show.
    PutRewardObjParentBack();
    Zestora::Scripts::Core::IAnalyticsManager* analytics =
        Zestora::Scripts::Core::IAnalyticsManager::instance;
    if (analytics && !engine().app().isEditor()) analytics->DubbleSpinClick();
}

// Removes only the reward's picture; the panel itself is closed through its TavPop.
void GeneralRewardPanelManager::Close() {
    if (engine::GameObject* shown = thisRewardObj.get()) shown->Destroy();
    thisRewardObj = {};
}

void GeneralRewardPanelManager::AdsShowOverEvent() {
    engine::Log("GeneralRewardPanelManager AdsShowOverEvent:翻倍成功");
    // NOTE: only a double the player asked for on the showing now on screen counts; a reward that
    // arrives after the take, or twice for one video, pays nothing more.
    if (showing_ && dubbleAsked_) dubbleReward = true;
}

void GeneralRewardPanelManager::Update() {
    // NOTE: a panel hidden from outside ends its showing unpaid, so the next reward can be shown.
    if (showing_ && !(GeneralRewardPanel.get() && GeneralRewardPanel.get()->activeSelf())) {
        // Ending the showing clears dubbleReward too, so the check after this block cannot pay a
        // double for a panel that is gone.
        showing_ = false;
        dubbleAsked_ = false;
        dubbleReward = false;
        rewardAction = nullptr;
        Close();
    }
    if (dubbleReward) PayDubble();
}

// Pays the first half and leaves rewardAction in place for the take, which pays the second. For a
// payout of 200 gems that is 200 here and 200 on the take, 400 in all. Clearing dubbleAsked_ makes
// a repeated event for the same video count for nothing.
void GeneralRewardPanelManager::PayDubble() {
    dubbleReward = false;
    dubbleAsked_ = false;
    if (rewardAction) rewardAction();
    engine::GameObject* previous = thisRewardObj.get();
    // The new copy reads its fields from the old picture, so the old one is destroyed only
    // afterwards. The local pointer is needed because Present points thisRewardObj at the new
    // copy.
    Present(previous, false);
    if (previous) previous->Destroy();
}

void GeneralRewardPanelManager::PutRewardObjParentBack() {
    engine::GameObject* parent = RewardObjParent.get();
    if (!parent) return;
    parent->SetActive(false);
    parent->transform().localPosition(rewardObjHistoryPos);
    // NOTE: the scale goes back too, so the next showing grows again instead of starting large.
    parent->transform().localScale({rewardObjHistoryScale_, rewardObjHistoryScale_, 1});
}

}  // namespace Tavorin::Scripts::Menus::GeneralRewardPanel
