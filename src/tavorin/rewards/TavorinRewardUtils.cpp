/*
 * Credits a chest's contents to the wallet and builds the list to display in the same pass, so
 * both keep the same order.
 */
#include "tavorin/rewards/TavorinRewardUtils.h"

#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "tavorin/rewards/BoostTypeSpriteConfig.h"
#include "zestora/core/InitScript.h"

std::vector<RewardDTO> TavorinRewardUtils::GrantRewards(const std::vector<RewardSingle>& rewards,
                                                        int lifeCount) {
    std::vector<RewardDTO> shown;
    auto* wallet = Zestora::Scripts::Core::InitScript::Instance;
    if (!wallet) {
        engine::Log("TavorinRewardUtils: no wallet, nothing granted");
        return shown;
    }
    engine::Engine& engine = wallet->engine();
    // Without the sprite config the rewards are still credited and listed, only with kNoIcon as
    // their picture.
    const BoostTypeSpriteConfig* sprites = BoostTypeSpriteConfig::LoadFromResource(engine.assets());
    static const std::string kNoIcon;
    engine::PrefsSaveBatch batch(engine.prefs());
    // Entries are not merged: the same boost listed twice is credited twice and shown twice.
    for (const RewardSingle& reward : rewards) {
        wallet->BuyBoost(reward.type, 0, reward.count);
        shown.push_back({sprites ? sprites->getByEnum(reward.type) : kNoIcon, reward.count,
                         std::string(Zestora::Scripts::Level::BoostTypeName(reward.type))});
    }
    if (lifeCount > 0) {
        wallet->AddLife(lifeCount);
        shown.push_back({sprites ? sprites->getLifeSprite() : kNoIcon, lifeCount, std::nullopt});
    }
    return shown;
}

void TavorinRewardUtils::Awake() {
    // Only a root object is marked to survive scene loads; under a parent its lifetime is left to
    // that parent.
    if (transform().parent() == nullptr) engine().DontDestroyOnLoad(gameObject());
}
