/*
 * Decides whether a level chest is due and pays it, based on two saved facts: the level of the
 * last chest paid and a paid mark per level. getLevelChestNum finds the next chest, isCanGetReward
 * compares it with the player's saved level, and rewardByLevelId stores the marks and the credit
 * before starting the reward task. That task merely waits, plays a sound and shows the window, so
 * losing it does not lose the payment. The caller's `action` travels along to the window's button.
 */
#include "tavorin/rewards/LevelChestManager.h"

#include "engine/Engine.h"
#include "engine/core/RunStatics.h"
#include "engine/log/Log.h"
#include "engine/task/Waits.h"
#include "tavorin/common/TavorinPrefKeys.h"
#include "tavorin/rewards/RewardIconPicture.h"
#include "tavorin/rewards/TavorinRewardUtils.h"
#include "zestora/gui/RewardIcon.h"
#include "zestora/system/SoundBase.h"

using engine::Log;
using Zestora::Scripts::Core::ILevelChest;

LevelChestManager::LevelChestManager() {
    engine::Publish(ILevelChest::instance, this);
}

LevelChestManager::~LevelChestManager() {
    if (ILevelChest::instance == this) ILevelChest::instance = nullptr;
}

const LevelChestConfig* LevelChestManager::Config() {
    // The game flow may ask before this component's first frame.
    if (!levelConfig) levelConfig = LevelChestConfig::LoadFromResource(engine().assets());
    return levelConfig;
}

int LevelChestManager::getLevelChestNum() {
    const int last = engine().prefs().GetInt(kLastGetLevelChest, 0);
    Log("LastGetLevelChest:" + std::to_string(last));
    const LevelChestConfig* config = Config();
    if (!config || config->levelChestList.empty()) return 0;
    if (last == 0) return config->levelChestList.front().level;
    // The first match is the next chest only because the list rises by level: with chests at 5, 10
    // and 20 and the last paid at 10, this gives 20.
    for (const LevelChestSingle& chest : config->levelChestList)
        if (chest.level > last) return chest.level;
    return 0;
}

bool LevelChestManager::isCanGetReward() {
    const int chest = getLevelChestNum();
    if (chest == 0) return false;
    Log("isCanGetReward getLevelChest:" + std::to_string(chest));
    // The value compared is the saved NextLevel, 1 for a new player, so a chest at 10 is due once
    // that value reaches 10.
    const int completed = engine().prefs().GetInt(Tavorin::Scripts::PrefKeys::NextLevel, 1);
    Log("isCanGetReward completedLevel:" + std::to_string(completed));
    return completed >= chest;
}

void LevelChestManager::rewardByLevelId(int level, std::function<void()> action) {
    // Callers pass the level before the chest's own: 9 pays the chest of level 10.
    const int n = level + 1;
    Log("rewardByLevelId level:" + std::to_string(n));
    // NOTE: every path that pays nothing still runs `action`, so the map entry never stalls.
    auto goOn = [&action] {
        // `action` is captured by reference, so goOn may be used only before `action` is moved
        // into the task below.
        if (action) action();
    };
    if (n == 0) {
        Log("rewardByLevelId Error,level = 0");
        return goOn();
    }
    const LevelChestSingle* entry = Config() ? Config()->getByLevel(n) : nullptr;
    if (!entry) {
        Log("rewardByLevelId LevelChestSingle is null level:" + std::to_string(n));
        return goOn();
    }
    engine::Prefs& prefs = engine().prefs();
    const std::string paidKey = LEVEL_CHEST_VAULT_KEY + std::to_string(n);
    // The mark per level is tested apart from the last paid level, so a chest already marked is
    // not credited again even if the other value lags behind.
    if (prefs.GetInt(paidKey, 0) == 1) {
        Log("关卡奖励: " + std::to_string(n) + " 历史发放过了");
        return goOn();
    }
    std::vector<RewardDTO> list;
    {
        // NOTE: the paid mark, the last paid level and the credit land in one save, so a kill at
        // any moment leaves the chest either due and unpaid or paid and no longer due.
        engine::PrefsSaveBatch batch(prefs);
        prefs.SetInt(paidKey, 1);
        prefs.SetInt(kLastGetLevelChest, n);
        prefs.Save();
        // Has to stay inside the batch's scope; outside it, the credit could be saved apart from
        // the paid mark.
        list = TavorinRewardUtils::GrantRewards(entry->rewards, entry->lifeCount);
    }
    StartTask(reward(std::move(list), n, std::move(action)));
}

// The parameters are values because the coroutine goes on after its caller has returned, when
// references to the caller's locals would dangle.
engine::Task LevelChestManager::reward(std::vector<RewardDTO> rewardSingleList, int level,
                                       std::function<void()> action) {
    (void)level;
    co_await engine::Seconds(kWindowDelay);
    Zestora::Scripts::System::SoundBase::Play(engine(), "boostColorReplace");
    ShowWindow(rewardSingleList, std::move(action));
    InitLevelChestInfo();
}

void LevelChestManager::ShowWindow(const std::vector<RewardDTO>& list, std::function<void()> action) {
    engine::GameObject* window = rewardWindow.get();
    auto* parts = window ? window->GetComponent<Zestora::Scripts::GUI::RewardIcon>() : nullptr;
    if (!window || !parts || list.empty()) {
        Log("LevelChestManager: no reward window to show, the map entry goes on");
        if (action) action();
        return;
    }
    window->SetActive(true);
    // The window shows the first entry alone, although all rewards in the list have been granted
    // by now.
    if (engine::GameObject* icon = parts->icon.get())
        if (auto* picture = icon->GetComponent<RewardIconPicture>()) picture->Set(list.front().rewardSprite);
    if (engine::UiText* name = parts->rewardName.get()) name->text = list.front().rewardName.value_or("");
    if (engine::UiButton* ok = parts->okBtn.get()) {
        // Removes the handler of an earlier chest, whose `action` would otherwise run again on
        // this click.
        ok->onClick.Clear();
        ok->onClick.Add([&e = engine(), windowRef = window->handle(), action = std::move(action)] {
            Zestora::Scripts::System::SoundBase::PlayClick(e);
            if (engine::GameObject* w = windowRef.get()) w->SetActive(false);
            if (action) action();
        });
    }
}

void LevelChestManager::InitLevelChestInfo() {
    (void)getLevelChestNum();
    (void)isCanGetReward();
}

void LevelChestManager::levelChestIconBtnOnClick() {
    Zestora::Scripts::System::SoundBase::PlayClick(engine());
}

void LevelChestManager::closeBtnOnClick() {
    Zestora::Scripts::System::SoundBase::PlayClick(engine());
}

void LevelChestManager::Start() {
    levelConfig = LevelChestConfig::LoadFromResource(engine().assets());
    InitLevelChestInfo();
}
