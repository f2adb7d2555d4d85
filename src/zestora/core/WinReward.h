/*
 * Reads the win reward amount from JSON; nlohmann finds from_json by argument-dependent lookup, so
 * it must stay in WinReward's namespace.
 */
#pragma once
#include <nlohmann/json.hpp>

#include "engine/assets/AssetFields.h"

namespace Zestora::Scripts::Core {

// The win reward configuration, "Configs/WinReward".
struct WinReward {
    int winRewardAmount = 0;

    static constexpr const char* kPath = "Configs/WinReward";
};

inline void from_json(const nlohmann::json& j, WinReward& r) {
    engine::Field(j, "winRewardAmount", r.winRewardAmount);
}

}  // namespace Zestora::Scripts::Core
