#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RunStatics.h"
#include "engine/events/Subscription.h"
#include "engine/render/ui/UiProgressBar.h"
#include "engine/render/ui/UiText.h"
#include "engine/task/Task.h"
#include "tavorin/common/TavorinPrefKeys.h"
#include "tavorin/levelandstarreward/StarChestConfig.h"
#include "tavorin/rewards/RewardDTO.h"

namespace Tavorin::Scripts::LevelAndStarReward {

// The map's star chest: the bar that fills with the stars earned towards the next chest, the badge
// shown while a chest can be opened, and the opening itself (grant, bubbles, next threshold).
class StarChestManager : public engine::Component {
public:
    static inline StarChestManager* THIS = nullptr;

    static constexpr const char* TOTAL_STAR = PrefKeys::TotalStar;
    static constexpr const char* EXPEND_STAR = PrefKeys::ExpendStar;
    static constexpr const char* LAST_GET_STAR_CHEST = PrefKeys::LastGetStarChest;
    static constexpr const char* kPanelPath = "Popups/StarChestPanelPop";

    const StarChestConfig* starChestConfig = nullptr;
    // Template path of the reward bubble.
    std::string LevelAndStarChestRewardResultPanel;
    engine::Handle<engine::UiProgressBar> IconSlider;
    engine::Handle<engine::UiText> nowStarText, targetStarText;
    engine::Handle<engine::GameObject> resultPanelFather;
    int currentStarTarget = 0;
    int currentNowStar = 0;
    engine::Handle<engine::GameObject> red;
    engine::Handle<engine::UiText> redText;
    // The look after the last chest: shown once every chest is opened (the bar stays full, the
    // target reads "MAX", the chest stands open, no badge); `closedLook` is hidden then.
    engine::Handle<engine::GameObject> allOpenedLook, closedLook;

    [[nodiscard]] int getTotalStar() const;
    // The chest being filled, which is also the number opened; an absent or -1 index is chest 0.
    [[nodiscard]] int getCurrentTargetStarIndex() const;
    [[nodiscard]] bool allChestsOpened() const;
    void InitStarChest();
    void RedControl();
    [[nodiscard]] bool isCanGetReward() const;
    void starChestIconBtnOnClick();
    // Opens chest `index` when it is the one being filled and it is full; `close` runs after the
    // bubbles.
    void rewardByConfigIndex(int index, std::function<void()> close);
    engine::Task reward(std::vector<RewardDTO> rewardSingleList, int index, std::function<void()> close);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowBar(int target, int now, const std::string& targetLabel);
    // Stores the opening of chest `index` and credits it, all in one save; returns what to show.
    std::vector<RewardDTO> RecordAndGrant(int index, const StarChestSingle& entry);

    void Subscribe();

    engine::Subscription levelReached_;
    bool started_ = false;
    engine::InstanceSlot<StarChestManager> slot_{THIS, this};

    static inline const engine::RunStatics::Hook statics_{"StarChestManager", THIS};
};

}  // namespace Tavorin::Scripts::LevelAndStarReward
