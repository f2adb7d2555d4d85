/*
 * Tests a folder from the outside in (it exists, it is a directory, it has both subfolders) and
 * returns the first problem as text, empty for none.
 */
#include "app/AssetsCheck.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace app {

std::string AssetsFolderProblem() {
    const char* env = std::getenv("TAVORIN_ASSETS");
    // A variable set to an empty string counts as unset.
    if (!env || !*env) return {};
    return AssetsFolderProblem(env, "TAVORIN_ASSETS");
}

std::string AssetsFolderProblem(const std::filesystem::path& folder, const std::string& what) {
    // With an error code these calls return false instead of throwing, so a path that cannot be
    // examined is reported as a missing folder.
    std::error_code ec;
    const std::string named = what + "=" + folder.string();
    if (!std::filesystem::exists(folder, ec)) return named + ": no such folder";
    if (!std::filesystem::is_directory(folder, ec)) return named + ": not a folder";
    std::vector<std::string> missing;
    for (const char* sub : {"Combines", "Configs"})
        if (!std::filesystem::is_directory(folder / sub, ec)) missing.push_back(std::string(sub) + "/");
    if (missing.empty()) return {};
    // Two names are checked, so entries 0 and 1 cover every case.
    std::string text = named + ": the folder lacks " + missing[0];
    if (missing.size() > 1) text += " and " + missing[1];
    return text + " (the special-piece rules and the game's settings live there)";
}

}  // namespace app
