#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Engine.h"

namespace rewards_test {

// The "game" scene as the player starts it, on the shipped content, for a returning player whose
// progress the test writes first: the map with its star chest, level chest and popups.
class RewardGame {
public:
    RewardGame();
    ~RewardGame();
    RewardGame(const RewardGame&) = delete;
    RewardGame& operator=(const RewardGame&) = delete;

    // Serves `content` for a content path instead of the shipped file (before Open).
    void Preload(const std::string& path, nlohmann::json content);
    // Stores a player who has won levels 1..`levels` with `stars` each: stars, their total,
    // "OpenLevel" and "next_level" past the last won level.
    void Won(int levels, int stars);
    // Keeps the progress in the store file `file` from now on (before Won and Open).
    void UseStoreFile(const std::string& file);
    // Builds the scene and runs its first frames; without a stored "DateReward" the player took
    // today's daily reward.
    void Open();

    [[nodiscard]] engine::Engine& engine() { return *engine_; }
    [[nodiscard]] engine::Prefs& prefs() { return engine_->prefs(); }

private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace rewards_test
