#pragma once
#include <filesystem>
#include <string>

namespace app {

// What is wrong with the asset folder named by $TAVORIN_ASSETS: it does not exist, is not a
// folder, or lacks the "Combines/" or "Configs/" folders the game's rules live in. Empty when it
// is sound or the variable is unset (the game then finds its own assets).
[[nodiscard]] std::string AssetsFolderProblem();
// The same for any folder, named `what` in the message.
[[nodiscard]] std::string AssetsFolderProblem(const std::filesystem::path& folder, const std::string& what);

}  // namespace app
