#pragma once
#include <nlohmann/json.hpp>

#include "zestora/level/BoostType.h"

// One configured reward of a chest: which boost and how many. In content files the boost is its
// enumeration name ("Bomb") or its number.
struct RewardSingle {
    Zestora::Scripts::Level::BoostType type = Zestora::Scripts::Level::BoostType::None;
    int count = 0;
};

void from_json(const nlohmann::json& j, RewardSingle& reward);
