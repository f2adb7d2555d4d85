/*
 * Stores preferences in one SQLite table, one row per key. OpenWritable checks the file, switches
 * it to WAL, creates the table and prepares the two write statements, sorting failures into
 * damaged and unavailable so the caller knows whether to move the file aside. OpenReadOnly skips
 * that preparation and serves LoadAll, which turns rows into values or problems. Commit applies a
 * set of changes in one transaction through Write. Prepare, Commit and their helpers leave the
 * text of a failure in lastError_.
 */
#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <limits>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr int kBusyTimeoutMs = 2000;
// CheckSchema compares names and order, so this list must match kCreateTable.
constexpr std::array<std::string_view, 5> kColumns = {"key", "type", "ival", "fval", "sval"};
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, ival INTEGER, fval REAL, "
    "sval TEXT)";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO prefs(key, type, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5)";
constexpr const char* kRemove = "DELETE FROM prefs WHERE key = ?1";

[[nodiscard]] bool IsDamage(int code) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff gives 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

[[nodiscard]] std::string Text(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    // The byte count keeps text with embedded zero bytes whole. It is asked for after
    // sqlite3_column_text, which may convert the value and so change its size.
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

[[nodiscard]] bool IsNull(sqlite3_stmt* statement, int column) {
    return sqlite3_column_type(statement, column) == SQLITE_NULL;
}

[[nodiscard]] bool IsInteger(sqlite3_stmt* statement, int column) {
    return sqlite3_column_type(statement, column) == SQLITE_INTEGER;
}

// A value, or what keeps the row from being one.
struct RowRead {
    std::optional<PrefValue> value;
    std::string problem;
};

[[nodiscard]] RowRead IntRow(sqlite3_stmt* row) {
    if (!IsInteger(row, 2)) return {std::nullopt, "an int row whose value is not an integer"};
    const std::int64_t ival = sqlite3_column_int64(row, 2);
    // SQLite integers have 64 bits, so 2147483648 can be in the column but must not wrap to a
    // negative int here.
    if (ival < std::numeric_limits<std::int32_t>::min() || ival > std::numeric_limits<std::int32_t>::max())
        return {std::nullopt, "an int row whose value " + std::to_string(ival) + " is out of range"};
    return {PrefValue{static_cast<std::int32_t>(ival)}, {}};
}

[[nodiscard]] RowRead FloatRow(sqlite3_stmt* row) {
    // ival holds the bits of the float: 1065353216 is 0x3F800000, which is 1.0. Negative numbers
    // and those above 4294967295 do not fit a 32-bit pattern and make the row unreadable.
    if (IsInteger(row, 2)) {
        const std::int64_t bits = sqlite3_column_int64(row, 2);
        if (bits >= 0 && bits <= std::numeric_limits<std::uint32_t>::max())
            return {PrefValue{std::bit_cast<float>(static_cast<std::uint32_t>(bits))}, {}};
    } else if (IsNull(row, 2)) {
        const int fvalType = sqlite3_column_type(row, 3);
        if (fvalType == SQLITE_FLOAT || fvalType == SQLITE_INTEGER)
            return {PrefValue{static_cast<float>(sqlite3_column_double(row, 3))}, {}};
    }
    return {std::nullopt, "a float row whose value is not a number"};
}

// Columns: key, type, ival, fval, sval.
[[nodiscard]] RowRead ReadRow(sqlite3_stmt* row) {
    if (!IsInteger(row, 1)) return {std::nullopt, "a row whose type is not a number"};
    const std::int64_t type = sqlite3_column_int64(row, 1);
    // Compared in 64 bits, since narrowing first would let 4294967297 pass as type 1.
    switch (type) {
        case static_cast<std::int64_t>(PrefType::Int):
            return IntRow(row);
        case static_cast<std::int64_t>(PrefType::Float):
            return FloatRow(row);
        case static_cast<std::int64_t>(PrefType::String):
            if (sqlite3_column_type(row, 4) != SQLITE_TEXT)
                return {std::nullopt, "a string row whose value is not a text"};
            return {PrefValue{Text(row, 4)}, {}};
        default:
            return {std::nullopt, "a row of unknown type " + std::to_string(type)};
    }
}

// NOTE: a float keeps its exact bit pattern in ival; SQLite stores a REAL that happens to be
// integral as an integer, which loses -0.0, and turns NaN into NULL. fval is a readable copy.
void BindValue(sqlite3_stmt* statement, const PrefValue& value) {
    // Parameters count from 1 and result columns from 0, so ival is 3 here and 2 in IntRow.
    sqlite3_bind_int64(statement, 2, static_cast<std::int64_t>(TypeOf(value)));
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int64(statement, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        // Going through uint32_t avoids sign extension: -1.0 becomes 3212836864, not a negative
        // number that FloatRow would refuse.
        sqlite3_bind_int64(statement, 3, static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(*f)));
        sqlite3_bind_double(statement, 4, static_cast<double>(*f));
    } else {
        const auto& s = std::get<std::string>(value);
        // SQLITE_STATIC means no copy is made; the string belongs to the changes given to Commit
        // and outlives the step in Write.
        sqlite3_bind_text(statement, 5, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
}

[[nodiscard]] std::string FileUri(const std::filesystem::path& file, std::string_view query) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : std::filesystem::absolute(file).string()) {
        // Other characters are percent-encoded, as a "?" in the path would otherwise start the
        // query. A space, 0x20, becomes %20.
        if (std::isalnum(c) != 0 ||
            std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri + "?" + std::string(query);
}

}  // namespace

void PrefsDatabase::StatementCloser::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PrefsDatabase::PrefsDatabase(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}

PrefsDatabase::~PrefsDatabase() {
    // sqlite3_close refuses to close while prepared statements exist, and the members would be
    // destroyed only after this body.
    upsert_.reset();
    remove_.reset();
    sqlite3_close(db_);
}

PrefsDatabase::Opened PrefsDatabase::OpenWritable(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Even a failed open usually yields a handle that has to be closed, so it gets its owner
    // before the code is checked.
    std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw, file));
    if (code != SQLITE_OK) return {nullptr, Status::Unavailable, sqlite3_errstr(code)};
    if (const Status status = db->Prepare(); status != Status::Ok) return {nullptr, status, db->lastError_};
    return {std::move(db), Status::Ok, {}};
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::OpenReadOnly(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        Log("prefs: no store at " + file.string());
        return nullptr;
    }
    // NOTE: even a read-only connection creates the -wal and -shm files of a WAL database. With
    // no -wal the last writer closed cleanly and the main file holds everything, so it is read
    // as immutable, touching nothing. A present -wal (a running or crashed game) has to be read
    // through; the connection then only shares the index the writer keeps.
    auto wal = file;
    wal += "-wal";
    const std::string uri = FileUri(file, std::filesystem::exists(wal, error) ? "mode=ro" : "immutable=1");
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw, file));
    if (code != SQLITE_OK) {
        Log("prefs: cannot read " + file.string() + ": " + sqlite3_errstr(code));
        return nullptr;
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return db;
}

// NOTE: WAL makes each Save() atomic: a transaction exists only once its commit frame is in the
// log with a valid checksum, so recovery after a crash keeps whole transactions or none.
// synchronous=FULL also syncs the log at every commit, so a Save() that returned true survives a
// power cut; NORMAL could silently undo several completed Saves there. The price is one fsync per
// Save(), and a game saves rarely.
PrefsDatabase::Status PrefsDatabase::Prepare() {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Runs before the journal mode and the table are touched, so a foreign or damaged database is
    // turned away first.
    if (const Status status = CheckSchema(); status != Status::Ok) return status;
    Statement mode = Compile("PRAGMA journal_mode=WAL");
    if (!mode) return Fail("journal mode", sqlite3_errcode(db_));
    const int code = sqlite3_step(mode.get());
    if (code != SQLITE_ROW) return Fail("journal mode", code);
    if (Text(mode.get(), 0) != "wal") {
        lastError_ = "journal mode stays " + Text(mode.get(), 0);
        return Status::Unavailable;
    }
    mode.reset();
    if (!Exec("PRAGMA synchronous=FULL") || !Exec(kCreateTable)) return Fail("create", sqlite3_errcode(db_));
    // Compiling needs the table to exist, so this follows kCreateTable.
    upsert_ = Compile(kUpsert);
    remove_ = Compile(kRemove);
    if (!upsert_ || !remove_) return Fail("prepare", sqlite3_errcode(db_));
    return Status::Ok;
}

// An empty file is a new store; anything else must pass quick_check and hold our table.
PrefsDatabase::Status PrefsDatabase::CheckSchema() {
    Statement check = Compile("PRAGMA quick_check");
    if (!check) return Fail("check", sqlite3_errcode(db_));
    int code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return Fail("check", code);
    // A sound file gives the single row "ok"; otherwise the first row already names a problem.
    if (const std::string verdict = Text(check.get(), 0); verdict != "ok") {
        lastError_ = "quick_check: " + verdict;
        return Status::Damaged;
    }
    check.reset();
    Statement columns = Compile("SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
    if (!columns) return Fail("schema", sqlite3_errcode(db_));
    std::vector<std::string> names;
    while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) names.push_back(Text(columns.get(), 0));
    if (code != SQLITE_DONE) return Fail("schema", code);
    if (std::equal(names.begin(), names.end(), kColumns.begin(), kColumns.end())) return Status::Ok;
    if (names.empty()) {
        // No prefs table is fine only in a database with no objects at all; with other tables it
        // belongs to something else and must not be written to.
        Statement tables = Compile("SELECT count(*) FROM sqlite_master");
        if (!tables) return Fail("schema", sqlite3_errcode(db_));
        if ((code = sqlite3_step(tables.get())) != SQLITE_ROW) return Fail("schema", code);
        if (sqlite3_column_int64(tables.get(), 0) == 0) return Status::Ok;
    }
    lastError_ = "not a prefs store (unexpected schema)";
    return Status::Damaged;
}

std::optional<StoredPrefs> PrefsDatabase::LoadAll() const {
    Statement rows = Compile("SELECT key, type, ival, fval, sval FROM prefs");
    if (!rows) {
        LogError("read", sqlite3_errmsg(db_));
        return std::nullopt;
    }
    StoredPrefs stored;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::string key = Text(rows.get(), 0);
        RowRead read = ReadRow(rows.get());
        if (read.value) {
            stored.values.insert_or_assign(std::move(key), std::move(*read.value));
        } else {
            Log("prefs: key '" + key + "' in " + file_.string() + " holds " + read.problem +
                "; it is kept as stored and reads as the default");
            stored.unreadable.insert_or_assign(std::move(key), std::move(read.problem));
        }
    }
    // The loop also ends on an error, and then the rows read so far are dropped, so a partial
    // store is not taken for the whole.
    if (code != SQLITE_DONE) {
        LogError("read", sqlite3_errmsg(db_));
        return std::nullopt;
    }
    return stored;
}

bool PrefsDatabase::Commit(const PrefChanges& changes, bool clearFirst) {
    // IMMEDIATE takes the write lock now, so a competing writer makes the save fail before any row
    // is touched.
    if (!Exec("BEGIN IMMEDIATE")) {
        LogError("save", lastError_);
        return false;
    }
    // Clearing comes first, so changes made after DeleteAll survive it.
    bool ok = !clearFirst || Exec("DELETE FROM prefs");
    for (auto it = changes.begin(); ok && it != changes.end(); ++it) ok = Write(it->first, it->second);
    if (ok) ok = Exec("COMMIT");
    if (!ok) {
        LogError("save", lastError_);
        // Also needed after a failed COMMIT, which can leave the transaction open and make the
        // next BEGIN fail. Calling sqlite3_exec directly leaves lastError_ alone.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return ok;
}

bool PrefsDatabase::Write(const std::string& key, const std::optional<PrefValue>& value) {
    sqlite3_stmt* statement = value ? upsert_.get() : remove_.get();
    sqlite3_reset(statement);
    // sqlite3_reset keeps old bindings; without this a string row followed by an int would carry
    // the old sval along.
    sqlite3_clear_bindings(statement);
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) BindValue(statement, *value);
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done) lastError_ = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    return done;
}

bool PrefsDatabase::Exec(std::string_view sql) {
    char* message = nullptr;
    const int code = sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &message);
    // SQLite allocates the message, so it is copied here and freed below; it can be null, and
    // freeing null does nothing.
    if (code != SQLITE_OK) lastError_ = message != nullptr ? message : sqlite3_errstr(code);
    sqlite3_free(message);
    return code == SQLITE_OK;
}

PrefsDatabase::Statement PrefsDatabase::Compile(std::string_view sql) const {
    sqlite3_stmt* statement = nullptr;
    // A failed compile leaves statement null, so callers test the result and ask the connection
    // for the cause.
    sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    return Statement(statement);
}

PrefsDatabase::Status PrefsDatabase::Fail(std::string_view what, int code) {
    // The code decides the status, while the text comes from the connection's latest error.
    lastError_ = std::string(what) + ": " + sqlite3_errmsg(db_);
    return IsDamage(code) ? Status::Damaged : Status::Unavailable;
}

void PrefsDatabase::LogError(std::string_view what, std::string_view detail) const {
    Log("prefs: " + std::string(what) + " failed for " + file_.string() + ": " + std::string(detail));
}

}  // namespace engine
