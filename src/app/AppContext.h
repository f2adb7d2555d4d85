#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"

namespace app {

struct AppOptions {
    std::filesystem::path dataDir;  // empty: the per-user data folder
    bool logConsole = false;
    std::uint64_t seed = 1;
    bool realTime = false;
    // Outside services in the data folder (the analytics queue, the remote configuration's
    // cache); without, they keep nothing on disk and call no address.
    bool services = true;
};

// The data folder the game uses: the given one, or the per-user default.
[[nodiscard]] std::filesystem::path ResolveDataDir(const std::filesystem::path& given);
// The store file inside a data folder.
[[nodiscard]] std::filesystem::path PrefsFile(const std::filesystem::path& dataDir);

// An engine with the log and the preference store opened in the data folder, the run's statics
// back at their start values.
[[nodiscard]] std::unique_ptr<engine::Engine> MakeEngine(const AppOptions& options);

}  // namespace app
