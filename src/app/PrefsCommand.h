#pragma once
#include <filesystem>
#include <iosfwd>

namespace app {

// `tavorin prefs`: prints every key of the preference store in `dataDir` with its type and value
// as one JSON object, without creating or changing any file. Returns the process exit code:
// 0 printed (an existing folder without a store prints {}), 2 when the folder is missing or the
// store cannot be read.
int RunPrefsCommand(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

}  // namespace app
