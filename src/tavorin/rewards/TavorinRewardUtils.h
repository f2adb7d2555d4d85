#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RunStatics.h"
#include "tavorin/rewards/RewardDTO.h"
#include "tavorin/rewards/RewardSingle.h"

// Home of the one way a chest entry is credited. Lives for the whole run once created.
class TavorinRewardUtils : public engine::Component {
public:
    static inline TavorinRewardUtils* THIS = nullptr;

    // Credits the boosts in list order, then the lives (capped by the wallet), and returns what to
    // show: boosts first, lives last. Every credit lands in one save of the store before anything
    // is shown; an outer PrefsSaveBatch makes it part of a larger save.
    static std::vector<RewardDTO> GrantRewards(const std::vector<RewardSingle>& rewards, int lifeCount);

    void Awake() override;

private:
    engine::InstanceSlot<TavorinRewardUtils> slot_{THIS, this};

    static inline const engine::RunStatics::Hook statics_{"TavorinRewardUtils", THIS};
};
