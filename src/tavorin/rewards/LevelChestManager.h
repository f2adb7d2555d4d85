#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RunStatics.h"
#include "engine/task/Task.h"
#include "tavorin/common/TavorinPrefKeys.h"
#include "tavorin/rewards/LevelChestConfig.h"
#include "tavorin/rewards/RewardDTO.h"
#include "zestora/core/ILevelChest.h"

// The map's level chests: whether one is due on entering the map, and paying it with its window.
class LevelChestManager : public engine::Component, public Zestora::Scripts::Core::ILevelChest {
public:
    static inline LevelChestManager* _instance = nullptr;
    static constexpr const char* kLastGetLevelChest = Tavorin::Scripts::PrefKeys::LastGetLevelChest;
    // Seconds between the grant and the window.
    static constexpr float kWindowDelay = 0.5f;

    const LevelChestConfig* levelConfig = nullptr;
    // The reward window (with a RewardIcon); hidden while no chest is shown.
    engine::Handle<engine::GameObject> rewardWindow;
    engine::Handle<engine::GameObject> resultPanelFather;
    std::string LEVEL_CHEST_VAULT_KEY = Tavorin::Scripts::PrefKeys::LevelChestPaidPrefix;

    LevelChestManager();
    ~LevelChestManager() override;

    // The level of the next chest to pay; 0 when none lies above the last one paid.
    [[nodiscard]] int getLevelChestNum();
    [[nodiscard]] bool isCanGetReward() override;
    // Pays the chest of level + 1; `action` runs once the window is closed, and at once on every
    // path that pays nothing, so the map entry always goes on.
    void rewardByLevelId(int level, std::function<void()> action) override;
    void InitLevelChestInfo();
    void levelChestIconBtnOnClick();
    void closeBtnOnClick();
    engine::Task reward(std::vector<RewardDTO> rewardSingleList, int level, std::function<void()> action);

    void Start() override;

private:
    const LevelChestConfig* Config();
    void ShowWindow(const std::vector<RewardDTO>& list, std::function<void()> action);

    engine::InstanceSlot<LevelChestManager> slot_{_instance, this};

    static inline const engine::RunStatics::Hook statics_{"LevelChestManager", _instance};
};
