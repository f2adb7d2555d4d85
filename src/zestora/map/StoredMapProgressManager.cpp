/*
 * Keeps each level's star count as an integer in the bound prefs store, one key per level, saving
 * after every change.
 */
#include "zestora/map/StoredMapProgressManager.h"

#include "engine/prefs/Prefs.h"
#include "zestora/core/PrefKeys.h"

namespace Zestora::Scripts::MapScripts {

std::string StoredMapProgressManager::LevelKey(int level) {
    return Core::PrefKeys::LevelStars(level);
}

int StoredMapProgressManager::LoadLevelStarsCount(int level) const {
    return prefs_ ? prefs_->GetInt(LevelKey(level), 0) : 0;
}

void StoredMapProgressManager::SaveLevelStarsCount(int level, int starsCount) {
    if (!prefs_) return;
    prefs_->SetInt(LevelKey(level), starsCount);
    prefs_->Save();
}

// Removes the key instead of writing 0; LoadLevelStarsCount then falls back to its default, which
// is also 0.
void StoredMapProgressManager::ClearLevelProgress(int level) {
    if (!prefs_) return;
    prefs_->DeleteKey(LevelKey(level));
    prefs_->Save();
}

}  // namespace Zestora::Scripts::MapScripts
