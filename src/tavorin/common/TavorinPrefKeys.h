#pragma once
#include "zestora/core/PrefKeys.h"

// The keys the game layer keeps in the preference store. The framework's keys (progress, wallet,
// sound switches) are in zestora/core/PrefKeys.h and read here by the same names.
namespace Tavorin::Scripts::PrefKeys {

using namespace Zestora::Scripts::Core::PrefKeys;

// player
inline constexpr const char* HeadImg = "HeadImg";
inline constexpr const char* UserGuid = "USERGUID_VAULT_KEY";
inline constexpr const char* AdsRequest = "ATT_AdsRequest";
// One key per granted purchase: the prefix and the transaction id.
inline constexpr const char* PurchaseGrantedPrefix = "PurchaseGranted.";

// daily wheel
inline constexpr const char* BonusSpinLastTime = "BonusSpinLastTime";
inline constexpr const char* BonusSpinTodayCount = "BonusSpinTodayCount";
inline constexpr const char* BonusSpinCountdown = "BonusSpinCountdown";

// chests
inline constexpr const char* ExpendStar = "tavorin_expend_star";
inline constexpr const char* LastGetStarChest = "tavorin_last_get_star_Chest";
inline constexpr const char* LastGetLevelChest = "LastGetLevelChest";
// One key per paid level chest: the prefix and the level number.
inline constexpr const char* LevelChestPaidPrefix = "LEVEL_CHEST_VAULT_KEY";

// boost tutorial
// One key per lesson shown: the prefix and the level number.
inline constexpr const char* TutorialOpenedPrefix = "TutorialOpened";
inline constexpr const char* TutorialCrushGet = "TutorialCrushGet";
inline constexpr const char* TutorialExploadGet = "TutorialExploadGet";

}  // namespace Tavorin::Scripts::PrefKeys
