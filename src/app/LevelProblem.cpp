/*
 * Loads the level through `assets` and, only when that gives nothing, parses the file directly to
 * learn the reason; a definition that parses then goes through the level reader, and last its
 * number is checked.
 */
#include "app/LevelProblem.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/Assets.h"
#include "zestora/level/LevelFile.h"

namespace app {

using Zestora::Scripts::Level::LevelError;
using Zestora::Scripts::Level::LevelFile;

std::string LevelProblem(engine::Assets& assets, int level) {
    const std::string name = "Level_" + std::to_string(level) + ".json";
    const std::filesystem::path file = assets.root() / "Levels" / name;
    std::optional<nlohmann::json> json = assets.LoadJson("Levels/Level_" + std::to_string(level));
    if (!json) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return {};
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        try {
            json = nlohmann::json::parse(text.str());
        } catch (const nlohmann::json::parse_error& e) {
            // The library's text opens with a bracketed tag ending at the first space, which is
            // cut off. With no space, npos + 1 wraps to 0 and the whole text stays.
            const std::string what = e.what();
            return name + ": malformed JSON: " + what.substr(what.find(' ') + 1);
        }
    }
    LevelError error;
    const auto data = LevelFile::ReadLevel(*json, error);
    if (!data) return error.Describe(name);
    // A definition without the field passes; 8 in Level_7.json is reported.
    if (json->contains("levelNum") && data->levelNum != level)
        return LevelError{"/levelNum", "is " + std::to_string(data->levelNum) + " in " + name}.Describe(name);
    return {};
}

}  // namespace app
