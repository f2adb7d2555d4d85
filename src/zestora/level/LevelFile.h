#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zestora/level/LevelData.h"
#include "zestora/level/LevelError.h"

namespace Zestora::Scripts::Level {

// Reads level definitions from their JSON form (docs/levels.md): a level file ("Levels/Level_<n>",
// the level container) holds one level; "Levels/LevelConfigs" holds a list `levels`. Every read
// level is also validated; the first problem comes back as a LevelError.
class LevelFile {
public:
    [[nodiscard]] static std::optional<LevelData> ReadLevel(const nlohmann::json& j, LevelError& error);
    [[nodiscard]] static std::optional<std::vector<LevelData>> ReadConfigs(const nlohmann::json& j,
                                                                           LevelError& error);

private:
    [[nodiscard]] static LevelData ParseLevel(const nlohmann::json& j);
};

}  // namespace Zestora::Scripts::Level
