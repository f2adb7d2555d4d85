/*
 * Changes the wallet's balances and writes them to the preference store. Gems and lives are held
 * in static fields and copied to the store, while boost counts live only in the store and are
 * read, changed and written back under a key made from the boost's name. A completed purchase is
 * built from these same methods inside one save batch, then clears the pending note and reports
 * the outcome.
 */
#include <cstdio>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/task/Waits.h"
#include "zestora/core/IAnalyticsManager.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/system/MenuReference.h"

namespace Zestora::Scripts::Core {
namespace {

using Level::BoostType;

// The nine boosts that have an inventory key; None and values outside the list have none.
[[nodiscard]] bool HasInventoryKey(BoostType type) {
    // Relies on the boosts with a key being contiguous in the enum. A boost added outside this
    // range would be refused by BuyBoost and SpendBoost and counted as 0.
    const auto value = static_cast<std::int32_t>(type);
    return value >= static_cast<std::int32_t>(BoostType::ExtraMoves) &&
           value <= static_cast<std::int32_t>(BoostType::Marmalade);
}

// The name is part of the saved data: changing what BoostTypeName returns would leave the stored
// counts behind under the old key.
[[nodiscard]] std::string BoostKey(BoostType type) {
    return std::string(Level::BoostTypeName(type));
}

// Both parameters are taken by value because the coroutine keeps its own copies across the wait,
// when the caller's may be gone.
engine::Task RunDelayed(float sec, std::function<void()> action) {
    co_await engine::Seconds{sec};
    if (action) action();
}

}  // namespace

void InitScript::PlayClip(const char* name) {
    if (const engine::AudioClip* clip = engine().audio().FindClip(name)) engine().audio().PlayOneShot(*clip);
}

void InitScript::AddGems(int count) {
    Gems += count;
    engine().prefs().SetInt(PrefKeys::Gems, Gems);
    engine().prefs().Save();
}

void InitScript::SetGems(int count) {
    Gems = count;
    engine().prefs().SetInt(PrefKeys::Gems, Gems);
    engine().prefs().Save();
}

void InitScript::SpendGems(int count) {
    PlayClip("cash");
    Gems -= count;
    engine().prefs().SetInt(PrefKeys::Gems, Gems);
    engine().prefs().Save();
}

// NOTE: the reward window's icon choice belongs to the window itself; it shows its first icon.
void InitScript::ShowGemsReward(int amount) {
    // The window is optional; the gems are added with or without it.
    if (System::MenuReference::THIS) {
        if (engine::GameObject* reward = System::MenuReference::THIS->Reward.get()) reward->SetActive(true);
    }
    AddGems(amount);
}

void InitScript::StoreLifes() {
    engine().prefs().SetInt(PrefKeys::Lifes, lifes_);
    engine().prefs().Save();
}

void InitScript::AddLife(int count) {
    lifes_ += count;
    // With a cap of 5, 4 lives plus 3 become 5.
    if (lifes_ > CapOfLife) lifes_ = CapOfLife;
    StoreLifes();
}

// Reading can also write: a stored count above the cap, say 8 after the configured cap was lowered
// to 5, is cut to 5 and saved.
int InitScript::GetLife() {
    if (lifes_ > CapOfLife) {
        lifes_ = CapOfLife;
        StoreLifes();
    }
    return lifes_;
}

void InitScript::SpendLife(int count) {
    if (lifes_ < 1) return;
    lifes_ -= count;
    StoreLifes();
}

void InitScript::RestoreLifes() {
    lifes_ = CapOfLife;
    StoreLifes();
}

void InitScript::BuyBoost(BoostType boostType, int /*price*/, int count) {
    if (!HasInventoryKey(boostType)) {
        engine::Log("InitScript: BuyBoost ignored for boost value " +
                    std::to_string(static_cast<int>(boostType)));
        return;
    }
    const std::string key = BoostKey(boostType);
    // A count of 0, as for a boost that a pack lacks, stores the present value again.
    engine().prefs().SetInt(key, engine().prefs().GetInt(key, 0) + count);
    engine().prefs().Save();
}

void InitScript::SpendBoost(BoostType boostType) {
    if (!HasInventoryKey(boostType)) {
        engine::Log("InitScript: SpendBoost ignored for boost value " +
                    std::to_string(static_cast<int>(boostType)));
        return;
    }
    const std::string key = BoostKey(boostType);
    engine().prefs().SetInt(key, engine().prefs().GetInt(key, 0) - 1);
    engine().prefs().Save();
}

int InitScript::BoostCount(BoostType boostType) const {
    return HasInventoryKey(boostType) ? engine().prefs().GetInt(BoostKey(boostType), 0) : 0;
}

std::string InitScript::GetLevelKey(int number) {
    // At least three digits, the sign in front of them: 7 -> "007", 1234 -> "1234", -7 -> "-007".
    char digits[16];
    // The sign is added separately because the width of %03d includes it: -7 would give "-07"
    // instead of "-007".
    std::snprintf(digits, sizeof digits, "%03d", std::abs(number));
    return PrefKeys::LevelStarsPrefix + std::string(number < 0 ? "-" : "") + digits +
           PrefKeys::LevelStarsSuffix;
}

void InitScript::SaveLevelStarsCount(int level, int starsCount) {
    engine::Log("Stars count " + std::to_string(starsCount) + " of level " + std::to_string(level) +
                " saved.");
    engine().prefs().SetInt(GetLevelKey(level), starsCount);
}

void InitScript::PurchaseSucceded(const std::string& productId) {
    PurchaseSucceded(productId, waitedPurchaseGems);
}

void InitScript::PurchaseSucceded(const std::string& productId, const std::optional<TavShopGiftDTO>& pack) {
    const bool inEditor = engine().app().isEditor();
    if (!pack) {
        engine::Log("返利奖励为空：");
        // A plugged-in callback takes the place of the analytics report, and in the editor neither
        // is called. The success report below follows the same rule.
        if (!inEditor && services.IapPaySuccessProductNull) {
            services.IapPaySuccessProductNull(productId);
        } else if (IAnalyticsManager* analytics = IAnalyticsManager::instance; !inEditor && analytics) {
            analytics->IapPaySuccessProductNull(productId);
        }
        return;
    }
    // Copied because pack may refer to waitedPurchaseGems itself, which is reset further down.
    const TavShopGiftDTO gift = *pack;
    {
        // Every part of the pack lands in the store together, or none of it.
        engine::PrefsSaveBatch hold(engine().prefs());
        PlayClip("cash");
        if (gift.gems >= 1) AddGems(gift.gems);
        if (gift.removeAds) RemoveAds(productId);
        BuyBoost(BoostType::MulticolorCandy, 0, gift.MulticolorCandyCount);
        BuyBoost(BoostType::Stripes, 0, gift.StripesCount);
        BuyBoost(BoostType::Marmalade, 0, gift.MarmaladeCount);
        BuyBoost(BoostType::ExtraMoves, 0, gift.ExtraMovesCount);
        BuyBoost(BoostType::FreeMove, 0, gift.FreeMoveCount);
        BuyBoost(BoostType::ExplodeArea, 0, gift.ExplodeAreaCount);
        BuyBoost(BoostType::Bomb, 0, gift.BombCount);
        AddLife(gift.addLife);
        // Covers the remove-ads key too, which RemoveAds sets without saving.
        engine().prefs().Save();
    }
    // A note for a different pack stays, so completing one purchase does not drop another still
    // pending.
    if (waitedPurchaseGems == gift) waitedPurchaseGems.reset();
    if (!inEditor && services.IapPaySuccessProductSuccess) {
        services.IapPaySuccessProductSuccess(productId);
    } else if (IAnalyticsManager* analytics = IAnalyticsManager::instance; !inEditor && analytics) {
        analytics->IapPaySuccessProductSuccess(productId);
    }
}

void InitScript::RemoveAds(const std::string& productId) {
    // NOTE: the choice is stored, so it holds without an advert manager in the scene and after
    // every restart.
    engine().prefs().SetInt(kShopRemoveAdsKey, 1);
    // Only switches adverts off for the running session; the stored key is what lasts.
    if (services.NoAds) {
        services.NoAds();
    } else {
        engine::Log("InitScript: no ad manager to switch adverts off for " + productId);
    }
}

void InitScript::ShowRate() {
    // The handle is empty when Awake found no rate template, and the call then does nothing.
    if (engine::GameObject* prompt = rate.get()) prompt->SetActive(true);
}

void InitScript::delayedCall(float sec, std::function<void()> action) {
    StartTask(RunDelayed(sec, std::move(action)));
}

}  // namespace Zestora::Scripts::Core
