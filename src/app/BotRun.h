#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/HeadlessLevel.h"

namespace engine {
class Assets;
}

namespace app {

// A run that has not ended after this much game time is stuck: a bug to find, not to hide. A won
// run ends when the level reaches `Win` with its result stored, after the whole bonus sequence.
inline constexpr double kStuckSeconds = 600;

// What every run of a series plays with.
struct BotSetup {
    // A level definition to play instead of the asset of the level's number.
    std::optional<nlohmann::json> levelFile;
    bool skipIdle = true;
    std::filesystem::path assetsRoot;
    // Parsed files shared by the runs of one process (of `assetsRoot`).
    engine::Assets* content = nullptr;
};

// Plays the level once with the move finder's autoplay, no boosts and the continue offer declined.
// False, with the reason in `error`, when the level cannot be played.
bool PlayBotRun(const BotSetup& setup, int level, std::uint64_t seed, LevelEnd& end, std::string& error);

// A run's end as bytes, exactly as it was (for the results that workers send back).
[[nodiscard]] std::string EncodeLevelEnd(const LevelEnd& end);
[[nodiscard]] LevelEnd DecodeLevelEnd(const std::string& bytes);

[[nodiscard]] const char* ResultName(LevelOutcome outcome);
// A lost or stuck run earns no stars, whatever the score bar showed when it ended.
[[nodiscard]] int StarsEarned(const LevelEnd& end);

}  // namespace app
