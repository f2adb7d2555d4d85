#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// Renames a damaged SQLite file to "<file>.corrupt-<unix time>" (kept, never deleted), with its
// -wal and -shm companions, so a stale log is never replayed onto a fresh file. The new path, or
// nullopt (logged under `what`) when it could not be moved.
[[nodiscard]] std::optional<std::filesystem::path> MoveDamagedAside(const std::filesystem::path& file,
                                                                    std::string_view what);

}  // namespace engine
