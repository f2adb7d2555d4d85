/*
 * Checks level files by reading them with the same LevelFile reader for a single file and for a
 * whole folder, and prints a summary for each level that passes. RunLevelsCheck sends a file path
 * to CheckOneFile; for a folder it collects the numbered files, sorts them, and then checks
 * numbering, JSON, level data and the stored level number in that order. The fallback list comes
 * last. The first problem ends the run through Bad, so the summaries of earlier levels have
 * already been printed by then.
 */
#include "app/LevelsCheckCommand.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/JsonText.h"
#include "zestora/level/LevelFile.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using Zestora::Scripts::Level::LevelData;
using Zestora::Scripts::Level::LevelError;
using Zestora::Scripts::Level::LevelFile;

constexpr std::string_view kPrefix = "Level_";

// The number of "Level_<n>.json", or nullopt for other names.
std::optional<int> LevelNumber(const fs::path& file) {
    const std::string stem = file.stem().string();
    // The size test demands at least one character after the prefix; without it "Level_.json"
    // would pass all_of on an empty string and make stoi throw.
    if (file.extension() != ".json" || stem.size() <= kPrefix.size() ||
        stem.compare(0, kPrefix.size(), kPrefix) != 0)
        return std::nullopt;
    const std::string digits = stem.substr(kPrefix.size());
    // At most six digits, so stoi cannot overflow. Leading zeros are accepted: "Level_007.json" is
    // 7.
    if (digits.size() > 6 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    return std::stoi(digits);
}

// `problem` is filled only when the result is empty.
std::optional<nlohmann::json> ReadJson(const fs::path& file, LevelError& problem) {
    engine::JsonTextError error;
    auto json = engine::ReadJsonFile(file, error);
    if (!json) {
        // An error with a line but no pointer is a syntax error and gets the prefix; other errors
        // keep their own description.
        const bool malformed = error.pointer.empty() && error.line > 0;
        problem = {error.pointer, (malformed ? "malformed JSON: " : "") + error.Describe()};
    }
    return json;
}

std::string Summary(const LevelData& level) {
    std::ostringstream s;
    s << "ok, " << level.fields.size() << (level.fields.size() == 1 ? " field" : " fields");
    for (const auto& f : level.fields) s << ' ' << f.maxCols << 'x' << f.maxRows;
    s << ", " << level.Limit()
      << (level.limitType == Zestora::Scripts::Level::LIMIT::MOVES ? " moves" : " seconds") << ", "
      << level.colorLimit << " colours, stars " << level.star1 << '/' << level.star2 << '/' << level.star3
      << ", targets";
    for (const auto& t : level.targetObject.targets) {
        // A target can hold several counts; the summary shows their sum, so counts of 10 and 15
        // print as x25.
        int total = 0;
        for (int c : t.counts) total += c;
        s << ' ' << t.name << " x" << total;
    }
    return s.str();
}

// Returns the exit code for a bad level, so callers can report and leave in one statement.
int Bad(std::ostream& err, const fs::path& file, const LevelError& error) {
    err << error.Describe(file.string()) << '\n';
    return 1;
}

// One level file on its own; its name need not follow "Level_<n>.json".
int CheckOneFile(const fs::path& file, std::ostream& out, std::ostream& err) {
    LevelError problem;
    auto json = ReadJson(file, problem);
    if (!json) return Bad(err, file, problem);
    LevelError error;
    // The file name alone decides that the content is read as a fallback list and not as a level.
    if (file.filename() == "LevelConfigs.json") {
        auto list = LevelFile::ReadConfigs(*json, error);
        if (!list) return Bad(err, file, error);
        out << file.filename().string() << ": ok, " << list->size() << " fallback levels\n";
        return 0;
    }
    auto level = LevelFile::ReadLevel(*json, error);
    if (!level) return Bad(err, file, error);
    // The numbers are compared only when the name has one and the JSON has the field:
    // "Level_3.json" with levelNum 4 fails, while a freely named file passes with any number.
    if (const auto number = LevelNumber(file);
        number && json->contains("levelNum") && level->levelNum != *number)
        return Bad(err, file,
                   LevelError{"/levelNum",
                              "is " + std::to_string(level->levelNum) + " in " + file.filename().string()});
    out << file.filename().string() << ": " << Summary(*level) << '\n';
    return 0;
}

}  // namespace

fs::path DefaultLevelsDir() {
    return engine::Assets::FindDefaultRoot() / "Levels";
}

int RunLevelsCheck(const fs::path& dir, std::ostream& out, std::ostream& err) {
    // The error_code overloads report a path that cannot be queried as "not a file" or "not a
    // folder" instead of throwing, which leads to exit code 2 below.
    std::error_code ec;
    if (fs::is_regular_file(dir, ec)) return CheckOneFile(dir, out, err);
    if (!fs::is_directory(dir, ec)) {
        err << "tavorin levels check: " << dir.string() << " is neither a level file nor a folder\n";
        return 2;
    }
    std::vector<std::pair<int, fs::path>> levels;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (auto n = LevelNumber(it->path())) levels.emplace_back(*n, it->path());
    // Pairs sort by number first, so level 10 comes after level 2, unlike in an order by name.
    std::sort(levels.begin(), levels.end());
    const fs::path configs = dir / "LevelConfigs.json";
    const bool hasConfigs = fs::is_regular_file(configs, ec);
    // A folder that holds only the fallback list is accepted.
    if (levels.empty() && !hasConfigs) {
        err << "tavorin levels check: no level files (Level_<n>.json) in " << dir.string() << '\n';
        return 2;
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& [number, file] = levels[i];
        // With files 1, 2 and 4, index 2 holds number 4 and the message expects Level_3.json. Two
        // names for one number, such as Level_1 and Level_01, fail here as well, since the second
        // is met where 2 is due.
        if (number != static_cast<int>(i) + 1)
            return Bad(err, file,
                       {"", "levels must be numbered from 1 without gaps; expected Level_" +
                                std::to_string(i + 1) + ".json"});
        LevelError problem;
        auto json = ReadJson(file, problem);
        if (!json) return Bad(err, file, problem);
        LevelError error;
        auto level = LevelFile::ReadLevel(*json, error);
        if (!level) return Bad(err, file, error);
        // A level without the field is accepted; its place in the sequence comes from the file
        // name.
        if (json->contains("levelNum") && level->levelNum != number)
            return Bad(
                err, file,
                {"/levelNum", "is " + std::to_string(level->levelNum) + " in " + file.filename().string()});
        out << file.filename().string() << ": " << Summary(*level) << '\n';
    }
    if (hasConfigs) {
        LevelError problem;
        auto json = ReadJson(configs, problem);
        if (!json) return Bad(err, configs, problem);
        LevelError error;
        auto list = LevelFile::ReadConfigs(*json, error);
        if (!list) return Bad(err, configs, error);
        // Fallback levels have no file of their own, so their index in the list names them,
        // counted from 0.
        for (std::size_t i = 0; i < list->size(); ++i)
            out << configs.filename().string() << " /levels/" << i << ": " << Summary((*list)[i]) << '\n';
        out << configs.filename().string() << ": ok, " << list->size() << " fallback levels\n";
    }
    return 0;
}

}  // namespace app
