/*
 * Reads the preference store through a read-only dump and prints it as indented JSON, with
 * failures going to `err` so that `out` carries nothing but the JSON.
 */
#include "app/PrefsCommand.h"

#include <ostream>

#include "app/AppContext.h"
#include "engine/prefs/Prefs.h"

namespace app {

int RunPrefsCommand(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
    std::error_code error;
    // The error code overload answers false instead of throwing, so an unreadable path ends in the
    // same message and code 2.
    if (!std::filesystem::is_directory(dataDir, error)) {
        err << "tavorin prefs: no data folder at " << dataDir.string() << '\n';
        return 2;
    }
    const std::filesystem::path file = PrefsFile(dataDir);
    // Starts as an empty object, not null, so a folder without a store prints {}.
    nlohmann::json entries = nlohmann::json::object();
    if (std::filesystem::exists(file, error)) {
        auto dumped = engine::Prefs::DumpReadOnly(file);
        if (!dumped) {
            err << "tavorin prefs: cannot read the preference store " << file.string() << '\n';
            return 2;
        }
        entries = std::move(*dumped);
    }
    // Stored texts are not guaranteed to be valid UTF-8; replace bad bytes rather than fail.
    out << entries.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return 0;
}

}  // namespace app
