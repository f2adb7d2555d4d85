/*
 * Finds the definition of a level, reads it through LevelFile and resets it for play. A level's
 * own asset goes before its entry in the shared list, and if that asset exists but is bad, the
 * load fails without trying the list. Faults in the definition are logged with file and field
 * through Fail, which also supplies the empty result.
 */
#include "zestora/level/LoadingManager.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "zestora/level/LevelFile.h"

namespace Zestora::Scripts::Level {
namespace {

constexpr const char* kFolder = "Levels";
constexpr const char* kConfigs = "Levels/LevelConfigs";

// Needs at least one digit and nothing else after the prefix: "Level_12" passes, "Level_" and
// "Level_1b" do not.
bool IsLevelName(const std::string& name) {
    constexpr std::string_view prefix = "Level_";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(name.begin() + prefix.size(), name.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::optional<LevelData> Fail(const std::string& file, const LevelError& error) {
    engine::Log(error.Describe(file));
    return std::nullopt;
}

std::optional<LevelData> FromConfigs(engine::Assets& assets, int level) {
    const std::string file = std::string(kConfigs) + ".json";
    auto json = assets.LoadJson(kConfigs);
    if (!json) return std::nullopt;
    const auto index = static_cast<std::size_t>(level - 1);
    if (!json->is_object() || !json->contains("levels") || !(*json)["levels"].is_array())
        return Fail(file, {"/levels", "expected an array of levels"});
    const auto& list = (*json)["levels"];
    // Level 0 makes `index` wrap round to a huge value, so the level itself is tested before the
    // index is used.
    if (level < 1 || index >= list.size())
        return Fail(file, {"/levels", "has no entry for level " + std::to_string(level)});
    LevelError error;
    auto data = LevelFile::ReadLevel(list[index], error);
    if (!data) {
        error.pointer = "/levels/" + std::to_string(index) + error.pointer;
        return Fail(file, error);
    }
    return data;
}

}  // namespace

std::optional<LevelData> LoadingManager::LoadForPlay(engine::Assets& assets, int level,
                                                     const LevelData* /*levelData*/) {
    const std::string name = "Level_" + std::to_string(level);
    // The listing decides between the two sources, so a level without its own asset is no load
    // error.
    const std::vector<std::string> present = assets.ListDir(kFolder);
    std::optional<LevelData> data;
    if (std::find(present.begin(), present.end(), name) != present.end()) {
        const std::string path = std::string(kFolder) + "/" + name;
        auto json = assets.LoadJson(path);
        if (!json) return std::nullopt;
        LevelError error;
        data = LevelFile::ReadLevel(*json, error);
        if (!data) return Fail(path + ".json", error);
        // Compared only if the file states a number. List entries are not compared; their place
        // decides, and the number is set below.
        if (json->contains("levelNum") && data->levelNum != level)
            return Fail(path + ".json", {"/levelNum", "is " + std::to_string(data->levelNum) +
                                                          " in the file of level " + std::to_string(level)});
    } else {
        data = FromConfigs(assets, level);
        if (!data) return std::nullopt;
    }
    // The copy handed out is the caller's own: fresh counters, first field active.
    data->levelNum = level;
    data->currentSublevelIndex = 0;
    data->InitTargets();
    return data;
}

int LoadingManager::GetLastLevelNum(engine::Assets& assets) {
    const std::vector<std::string> names = assets.ListDir(kFolder);
    // This is a count, not the highest number: Level_1, Level_2 and Level_5 give 3.
    return static_cast<int>(std::count_if(names.begin(), names.end(), IsLevelName));
}

}  // namespace Zestora::Scripts::Level
