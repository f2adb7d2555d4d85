/*
 * Reads one configured reward from JSON, accepting the boost as a name or a whole number and
 * throwing AssetFieldError for an unknown name or another kind of value.
 */
#include "tavorin/rewards/RewardSingle.h"

#include <string>

#include "engine/assets/AssetFields.h"

void from_json(const nlohmann::json& j, RewardSingle& reward) {
    using Zestora::Scripts::Level::BoostType;
    engine::detail::RequireObject(j);
    // Without a "type" key the boost already in `reward` stays, None for a fresh object.
    if (const auto it = j.find("type"); it != j.end()) {
        if (it->is_string()) {
            const auto parsed = Zestora::Scripts::Level::ParseBoostType(it->get<std::string>());
            if (!parsed)
                throw engine::AssetFieldError("", "no boost named " + it->get<std::string>()).Within("type");
            reward.type = *parsed;
        } else if (it->is_number_integer()) {
            reward.type = static_cast<BoostType>(it->get<int>());
        } else {
            throw engine::AssetFieldError("", "expected a boost name or number").Within("type");
        }
    }
    engine::Field(j, "count", reward.count);
}
