#pragma once
#include <cstdio>
#include <string>

// The keys the framework keeps in the preference store. The game layer adds its own in
// tavorin/common/TavorinPrefKeys.h and uses these for the progress, the wallet and the sound switches.
namespace Zestora::Scripts::Core::PrefKeys {

// progress
// The level last opened (0 before the first launch has started level 1).
inline constexpr const char* OpenLevel = "OpenLevel";
// A level to start on the next map entry (level tests).
inline constexpr const char* OpenLevelTest = "OpenLevelTest";
// The newest level open on the map.
inline constexpr const char* NextLevel = "next_level";
inline constexpr const char* ReachedLevel = "ReachedLevel";
inline constexpr const char* TotalStar = "tavorin_total_star";
inline constexpr const char* LevelScorePrefix = "Score";
inline constexpr const char* LevelStarsPrefix = "Level.";
inline constexpr const char* LevelStarsSuffix = ".StarsCount";

// The best score of a level: "Score7".
[[nodiscard]] inline std::string LevelScore(int level) {
    return LevelScorePrefix + std::to_string(level);
}

// The stars of a level, at least three digits: "Level.007.StarsCount".
[[nodiscard]] inline std::string LevelStars(int level) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", level);
    return LevelStarsPrefix + std::string(digits) + LevelStarsSuffix;
}

// wallet and lives
inline constexpr const char* Gems = "Gems";
inline constexpr const char* Lifes = "Lifes";
inline constexpr const char* RestLifeTimer = "RestLifeTimer";
inline constexpr const char* DateOfExit = "DateOfExit";
// Set once the first launch has seeded the wallet.
inline constexpr const char* Lauched = "Lauched";
inline constexpr const char* ShopRemoveAds = "shop_remove_ads";
// A boost's count is kept under the boost's name (Level::BoostTypeName).

// settings
inline constexpr const char* Music = "Music";
inline constexpr const char* Sound = "Sound";
inline constexpr const char* MusicOn = "music_on";
inline constexpr const char* SoundOn = "sound_on";
inline constexpr const char* Rated = "Rated";

// daily reward
inline constexpr const char* DateReward = "DateReward";
inline constexpr const char* DailyRewardDay = "DailyRewardDay";

}  // namespace Zestora::Scripts::Core::PrefKeys
