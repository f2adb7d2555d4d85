#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/HeadlessLevel.h"
#include "engine/assets/Assets.h"
#include "zestora/level/LoadingManager.h"

// The bot plays every shipped level and every playable fixture level, a few seeds each. In the
// sanitizer build this is the sweep that shows memory and undefined-behaviour faults of whole games.
namespace {

namespace fs = std::filesystem;
using app::HeadlessLevel;
using app::LevelOutcome;

constexpr double kGameSecondsBound = 900;
constexpr std::uint64_t kSeeds[] = {0, 1, 2};

LevelOutcome PlayOnce(int level, std::optional<nlohmann::json> file, std::uint64_t seed) {
    HeadlessLevel game({.level = level, .levelFile = std::move(file), .seed = seed, .autoplay = true});
    std::string error;
    EXPECT_TRUE(game.Start(error)) << error;
    if (!error.empty()) return LevelOutcome::Running;
    return game.RunToEnd(kGameSecondsBound).outcome;
}

// The fixture levels beside the tests (subfolders hold levels that are meant to be refused).
std::vector<fs::path> FixtureLevels() {
    const fs::path dir = fs::path(__FILE__).parent_path().parent_path() / "fixtures" / "levels";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(BotSweep, EveryShippedLevelPlaysToAWinOrALoss) {
    engine::Assets assets(engine::Assets::FindDefaultRoot());
    const int last = Zestora::Scripts::Level::LoadingManager::GetLastLevelNum(assets);
    ASSERT_GE(last, 1);
    for (int level = 1; level <= last; ++level) {
        for (std::uint64_t seed : kSeeds) {
            const LevelOutcome outcome = PlayOnce(level, std::nullopt, seed);
            EXPECT_TRUE(outcome == LevelOutcome::Win || outcome == LevelOutcome::Lose)
                << "level " << level << " seed " << seed << ": outcome " << static_cast<int>(outcome);
        }
    }
}

TEST(BotSweep, EveryFixtureLevelPlaysToAnEnd) {
    const std::vector<fs::path> files = FixtureLevels();
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        std::ifstream in(file);
        const nlohmann::json level = nlohmann::json::parse(in);
        for (std::uint64_t seed : kSeeds) {
            // A board without a move that may not be shuffled is reported stuck; that is an end too.
            const LevelOutcome outcome = PlayOnce(1, level, seed);
            EXPECT_NE(outcome, LevelOutcome::Running) << file.filename() << " seed " << seed;
        }
    }
}

}  // namespace
