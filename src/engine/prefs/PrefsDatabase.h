#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/PrefValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One SQLite connection to a file holding the prefs table. Only Prefs uses it.
class PrefsDatabase {
public:
    enum class Status : std::int32_t { Ok = 0, Damaged = 1, Unavailable = 2 };

    struct Opened {
        std::unique_ptr<PrefsDatabase> db;
        Status status = Status::Unavailable;
        std::string reason;
    };

    // Opens or creates a writable store. Damaged: not a database, failed check or foreign schema.
    [[nodiscard]] static Opened OpenWritable(const std::filesystem::path& file);
    // Never creates or modifies anything; null (logged) when the file cannot be read.
    [[nodiscard]] static std::unique_ptr<PrefsDatabase> OpenReadOnly(const std::filesystem::path& file);

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // nullopt (logged) when the table cannot be read. A row whose value does not fit its type
    // is logged and listed as unreadable; it is never changed here.
    [[nodiscard]] std::optional<StoredPrefs> LoadAll() const;
    // Applies `changes` (after emptying the table when `clearFirst`) in one transaction; on
    // failure (logged) the file is left as it was.
    [[nodiscard]] bool Commit(const PrefChanges& changes, bool clearFirst);

private:
    struct StatementCloser {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

    PrefsDatabase(sqlite3* db, std::filesystem::path file);
    [[nodiscard]] Status Prepare();
    [[nodiscard]] Status CheckSchema();
    [[nodiscard]] bool Exec(std::string_view sql);
    [[nodiscard]] bool Write(const std::string& key, const std::optional<PrefValue>& value);
    [[nodiscard]] Statement Compile(std::string_view sql) const;
    [[nodiscard]] Status Fail(std::string_view what, int code);
    void LogError(std::string_view what, std::string_view detail) const;

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    std::string lastError_;
    Statement upsert_;
    Statement remove_;
};

}  // namespace engine
