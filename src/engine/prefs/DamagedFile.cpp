/*
 * Moves a damaged SQLite file out of the way under a time-stamped name that is not yet taken,
 * companions first and the main file last; the first failed rename stops the work and is logged.
 */
#include "engine/prefs/DamagedFile.h"

#include <chrono>
#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {

[[nodiscard]] std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path out = file;
    out += suffix;
    return out;
}

}  // namespace

std::optional<std::filesystem::path> MoveDamagedAside(const std::filesystem::path& file,
                                                      std::string_view what) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string stamp =
        ".corrupt-" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    std::filesystem::path target = WithSuffix(file, stamp);
    std::error_code error;
    // Two moves in the same second would collide, so at time 1000 the second gets
    // ".corrupt-1000.1" and the next ".corrupt-1000.2".
    for (int n = 1; std::filesystem::exists(target, error); ++n)
        target = WithSuffix(file, stamp + "." + std::to_string(n));
    for (const char* companion : {"-wal", "-shm"}) {
        const auto from = WithSuffix(file, companion);
        if (std::filesystem::exists(from, error))
            std::filesystem::rename(from, WithSuffix(target, companion), error);
        // Stopping here keeps the main file in place, so no fresh file is started beside the old
        // log.
        if (error) break;
    }
    if (!error) std::filesystem::rename(file, target, error);
    if (error) {
        Log(std::string(what) + ": cannot move damaged store " + file.string() +
            " aside: " + error.message());
        return std::nullopt;
    }
    return target;
}

}  // namespace engine
