#include "tavorin/levelandstarreward/StarChestManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "tavorin/popups/MapScreen.h"
#include "tavorin/popups/pops/StarChestPanelPop.h"
#include "tavorin/rewards/RewardBubbles.h"
#include "tavorin/rewards/TavorinRewardUtils.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/system/SoundBase.h"

namespace Tavorin::Scripts::LevelAndStarReward {

using engine::Log;

int StarChestManager::getTotalStar() const {
    return engine().prefs().GetInt(TOTAL_STAR, 0);
}

int StarChestManager::getCurrentTargetStarIndex() const {
    return std::max(0, engine().prefs().GetInt(LAST_GET_STAR_CHEST, -1));
}

bool StarChestManager::allChestsOpened() const {
    return !starChestConfig ||
           getCurrentTargetStarIndex() >= static_cast<int>(starChestConfig->starChestList.size());
}

void StarChestManager::InitStarChest() {
    const int total = getTotalStar();
    const int index = getCurrentTargetStarIndex();
    currentNowStar = std::max(0, total);
    // NOTE: past the last chest there is no threshold; the bar then stays full at the total.
    const bool opened = allChestsOpened();
    currentStarTarget = opened ? std::max(1, currentNowStar)
                               : starChestConfig->starChestList[static_cast<std::size_t>(index)].star;
    Log("init currentNowStar:" + std::to_string(currentNowStar) + "totalStar:" + std::to_string(total));
    ShowBar(currentStarTarget, currentNowStar, opened ? "MAX" : std::to_string(currentStarTarget));
    if (engine::GameObject* look = allOpenedLook.get()) look->SetActive(opened);
    if (engine::GameObject* look = closedLook.get()) look->SetActive(!opened);
    RedControl();
}

void StarChestManager::ShowBar(int target, int now, const std::string& targetLabel) {
    if (engine::UiProgressBar* bar = IconSlider.get())
        bar->value(target > 0 ? static_cast<float>(std::min(now, target)) / static_cast<float>(target) : 1.f);
    if (engine::UiText* t = nowStarText.get()) t->text = std::to_string(now);
    if (engine::UiText* t = targetStarText.get()) t->text = targetLabel;
}

void StarChestManager::RedControl() {
    engine::GameObject* badge = red.get();
    if (!isCanGetReward()) {
        if (badge) badge->SetActive(false);
        return;
    }
    if (badge) badge->SetActive(true);
    if (engine::UiText* t = redText.get()) t->text = "1";
}

bool StarChestManager::isCanGetReward() const {
    return !allChestsOpened() && currentNowStar >= currentStarTarget;
}

void StarChestManager::starChestIconBtnOnClick() {
    if (auto* screen = Popups::MapScreen::THIS)
        screen->OpenPopup<Popups::StarChestPanelPop>(kPanelPath,
                                                     [](Popups::StarChestPanelPop& pop) { pop.InitPanel(); });
    Zestora::Scripts::System::SoundBase::PlayClick(engine());
}

void StarChestManager::rewardByConfigIndex(int index, std::function<void()> close) {
    Log("方法starChest奖励，配置下标：" + std::to_string(index));
    const int size = starChestConfig ? static_cast<int>(starChestConfig->starChestList.size()) : 0;
    // NOTE: only the chest being filled opens, and only once the stars reach its own threshold:
    // a chest already recorded as opened, or the next one while the bubbles of the last still
    // show (the bar is refreshed only after them), cannot pay.
    if (index < 0 || index >= size || index != getCurrentTargetStarIndex()) return;
    const StarChestSingle& entry = starChestConfig->starChestList[static_cast<std::size_t>(index)];
    if (currentNowStar < entry.star) return;
    if (entry.rewards.empty()) {
        Log("rewardByConfigIndex list is null config index:" + std::to_string(index));
        return;
    }
    StartTask(reward(RecordAndGrant(index, entry), index, std::move(close)));
}

std::vector<RewardDTO> StarChestManager::RecordAndGrant(int index, const StarChestSingle& entry) {
    // NOTE: the opening is stored in the same save as the credit, before the bubbles: leaving the
    // game during them can neither lose the rewards nor let the chest open a second time.
    engine::Prefs& prefs = engine().prefs();
    engine::PrefsSaveBatch batch(prefs);
    prefs.SetInt(EXPEND_STAR, prefs.GetInt(EXPEND_STAR, 0) + entry.star);
    prefs.SetInt(LAST_GET_STAR_CHEST, index + 1);
    prefs.Save();
    return TavorinRewardUtils::GrantRewards(entry.rewards, entry.lifeCount);
}

engine::Task StarChestManager::reward(std::vector<RewardDTO> rewardSingleList, int index,
                                      std::function<void()> close) {
    (void)index;
    co_await RewardBubbles::Show(engine(), std::move(rewardSingleList), LevelAndStarChestRewardResultPanel,
                                 resultPanelFather, "", nullptr);
    InitStarChest();
    if (close) close();
}

void StarChestManager::Awake() {
    starChestConfig = StarChestConfig::LoadFromResource(engine().assets());
}

void StarChestManager::Start() {
    InitStarChest();
    RedControl();
    started_ = true;
    Subscribe();
}

void StarChestManager::OnEnable() {
    // The map is hidden while a level is played; back on the map the badge listens again.
    if (started_) Subscribe();
}

void StarChestManager::Subscribe() {
    levelReached_ =
        Zestora::Scripts::MapScripts::LevelsMap::OnLevelReached.Subscribe([this] { RedControl(); });
}

void StarChestManager::OnDisable() {
    levelReached_.Reset();
}

}  // namespace Tavorin::Scripts::LevelAndStarReward
