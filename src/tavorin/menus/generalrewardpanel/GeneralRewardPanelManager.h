#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/core/RunStatics.h"
#include "engine/events/Subscription.h"
#include "engine/render/ui/UiText.h"
#include "engine/task/Task.h"
#include "tavorin/menus/RewardedVideoLink.h"

namespace Tavorin::Scripts::Menus::GeneralRewardPanel {

// Shows one won reward with a short animation, then offers to take it or to double it with a
// video. The reward is the caller's action; the panel runs it once on a take, and once more when
// a double video has been watched to its end.
class GeneralRewardPanelManager : public engine::Component {
public:
    static inline GeneralRewardPanelManager* THIS = nullptr;
    static constexpr float kWaitSeconds = 1.0f;
    static constexpr float kMoveSeconds = 2.0f;
    static constexpr float kMoveBy = -380.0f;
    static constexpr float kScaleTo = 1.5f;

    using ObjectRef = engine::Handle<engine::GameObject>;
    // The panel; it carries a TavPop.
    ObjectRef GeneralRewardPanel;
    ObjectRef RewardObjParent;
    // The take button carries an Animator with the triggers "Enter4" and "Pressed".
    ObjectRef GetRewardBtn, DubbleBtn;
    engine::Handle<engine::UiText> InfoText;

    ObjectRef thisRewardObj;
    engine::Vector3 rewardObjHistoryPos;
    bool isDubbleOnclick = false;
    std::function<void()> rewardAction;
    bool dubbleReward = false;

    // Where the double video comes from.
    RewardedVideoLookup dubblePlacement = DubbleRewardAdLink;

    // Shows a copy of `rewardObj` (left as it is) and offers the reward. Refused, with a log line,
    // while another showing is on screen.
    void ShowPanel(const engine::GameObject& rewardObj, bool showDubbleAdBtn, std::function<void()> action);
    void GetRewardBtnOnClick();
    void DubbleBtnOnClick();
    void Close();
    void AdsShowOverEvent();
    void AdsShowLoadedEvent() {}

    // Whether a showing is on screen (from ShowPanel until the reward is taken).
    [[nodiscard]] bool showing() const { return showing_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Present(const engine::GameObject* rewardObj, bool showDubbleAdBtn);
    engine::Task RunShow(bool showDubbleAdBtn);
    void RewardObjParentOnComplete(bool showDubbleAdBtn);
    void PayDubble();
    void PutRewardObjParentBack();
    void SubscribeToPlacement();

    bool showing_ = false;
    // The player chose to double and no video reward has come in for it yet.
    bool dubbleAsked_ = false;
    float rewardObjHistoryScale_ = 1;
    engine::TaskHandle showTask_;
    engine::Subscription overSubscription_, loadedSubscription_;
    engine::InstanceSlot<GeneralRewardPanelManager> slot_{THIS, this};

    static inline const engine::RunStatics::Hook statics_{"GeneralRewardPanelManager", THIS};
};

}  // namespace Tavorin::Scripts::Menus::GeneralRewardPanel
