/*
 * Keeps analytics events in a SQLite database until the caller reports them delivered. Open tries
 * the given file, starts a fresh one if that file is damaged, and otherwise falls back to a
 * database in memory. Connect sets up the schema, the source name, the reusable statements and the
 * row count. After that Append adds a row, Oldest reads a batch without removing it, and Remove
 * deletes rows by id. The row count is cached in count_, so code that inserts or deletes events
 * has to adjust it.
 */
#include "engine/sdk/AnalyticsQueue.h"

#include <sqlite3.h>

#include <random>

#include "engine/log/Log.h"
#include "engine/prefs/DamagedFile.h"

namespace engine {
namespace {

constexpr int kBusyTimeoutMs = 2000;
// AUTOINCREMENT keeps SQLite from giving a deleted row's id to a new one, so the source name and
// an id still name one event after the table has been emptied.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);";

// SQLite keeps the primary code in the low eight bits of an extended one: 267 & 0xff is 11, which
// is SQLITE_CORRUPT.
[[nodiscard]] bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Four 32-bit draws give eight hex digits each, 32 in all, lowest four bits of a draw first.
[[nodiscard]] std::string RandomName() {
    std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 4; ++i) {
        std::uint32_t bits = device();
        for (int j = 0; j < 8; ++j, bits >>= 4) out += kHex[bits & 0xf];
    }
    return out;
}

}  // namespace

void AnalyticsQueue::StatementCloser::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<AnalyticsQueue> AnalyticsQueue::Open(const std::filesystem::path& file, int maxQueued) {
    std::string reason;
    if (!file.empty()) {
        std::error_code error;
        // The error is not checked here: without the folder Connect fails and the queue falls back
        // to memory.
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
        std::unique_ptr<AnalyticsQueue> queue(new AnalyticsQueue(maxQueued, true));
        Opened opened = queue->Connect(file.string(), reason);
        if (opened == Opened::Damaged) {
            queue.reset();
            // Connect has already closed the file. If it cannot be moved, opened stays Damaged and
            // the code below falls back to memory.
            if (const auto aside = MoveDamagedAside(file, "analytics")) {
                Log("analytics: the queue " + file.string() + " is damaged (" + reason +
                    "); moved aside to " + aside->string() + ", starting a fresh queue");
                queue.reset(new AnalyticsQueue(maxQueued, true));
                opened = queue->Connect(file.string(), reason);
            }
        }
        if (opened == Opened::Ok) return queue;
        Log("analytics: cannot open the queue " + file.string() + " (" + reason +
            "); events are kept in memory for this run");
    }
    std::unique_ptr<AnalyticsQueue> memory(new AnalyticsQueue(maxQueued, false));
    if (memory->Connect(":memory:", reason) != Opened::Ok) Log("analytics: no queue at all: " + reason);
    return memory;
}

// sqlite3_close refuses while statements are open, and members are destroyed only after this body,
// so the statements are finalized by hand first.
AnalyticsQueue::~AnalyticsQueue() {
    insert_.reset();
    oldest_.reset();
    remove_.reset();
    if (db_) sqlite3_close(db_);
}

// NOTE: WAL with synchronous=NORMAL: a commit is in the log file before Append returns, so a
// killed game keeps every appended event; only a power cut can lose the last few. A full sync
// per event would cost far more than a frame can spare.
AnalyticsQueue::Opened AnalyticsQueue::Connect(const std::string& name, std::string& reason) {
    int code = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        if (persistent_) (void)Exec("PRAGMA journal_mode=WAL");
        if (Exec("PRAGMA synchronous=NORMAL") && Exec(kSchema) && LoadSource()) {
            insert_ = Compile("INSERT INTO events(body) VALUES(?1)");
            oldest_ = Compile("SELECT id, body FROM events ORDER BY id LIMIT ?1");
            remove_ = Compile("DELETE FROM events WHERE id = ?1");
            Statement count = Compile("SELECT COUNT(*) FROM events");
            if (insert_ && oldest_ && remove_ && count && sqlite3_step(count.get()) == SQLITE_ROW) {
                count_ = sqlite3_column_int64(count.get(), 0);
                return Opened::Ok;
            }
        }
        code = sqlite3_extended_errcode(db_);
    }
    // The message belongs to the connection, so it is read before the close. A failed
    // sqlite3_open_v2 can still leave a handle, which is why this path closes it too.
    reason = LastError();
    insert_.reset();
    oldest_.reset();
    remove_.reset();
    sqlite3_close(db_);
    db_ = nullptr;
    // Open moves the file aside only for Damaged; a locked file, for example, is Failed and stays
    // in place.
    return IsDamage(code) ? Opened::Damaged : Opened::Failed;
}

// Reads the stored name, or makes and stores one when the table has none. Ids start again in a
// fresh file, so that file needs a name of its own to keep the pairs distinct.
bool AnalyticsQueue::LoadSource() {
    Statement read = Compile("SELECT value FROM meta WHERE key = 'source'");
    if (!read) return false;
    const int code = sqlite3_step(read.get());
    if (code == SQLITE_ROW) {
        source_ = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 0));
        return true;
    }
    if (code != SQLITE_DONE) return false;
    source_ = RandomName();
    Statement write = Compile("INSERT INTO meta(key, value) VALUES('source', ?1)");
    if (!write) return false;
    sqlite3_bind_text(write.get(), 1, source_.c_str(), static_cast<int>(source_.size()), SQLITE_TRANSIENT);
    return sqlite3_step(write.get()) == SQLITE_DONE;
}

bool AnalyticsQueue::Exec(std::string_view sql) const {
    // sqlite3_exec needs a terminated string, which a string_view does not promise; hence the
    // copy.
    return db_ && sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

AnalyticsQueue::Statement AnalyticsQueue::Compile(std::string_view sql) const {
    sqlite3_stmt* statement = nullptr;
    if (!db_ ||
        sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK)
        return Statement{};
    return Statement{statement};
}

std::string AnalyticsQueue::LastError() const {
    return db_ ? sqlite3_errmsg(db_) : "out of memory";
}

bool AnalyticsQueue::Append(std::string_view body, std::string& error) {
    if (!insert_) {
        error = "the queue is not open";
        return false;
    }
    sqlite3_reset(insert_.get());
    sqlite3_bind_text(insert_.get(), 1, body.data(), static_cast<int>(body.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(insert_.get()) != SQLITE_DONE) {
        error = LastError();
        sqlite3_reset(insert_.get());
        return false;
    }
    sqlite3_reset(insert_.get());
    ++count_;
    // The excess is usually 1, but can be more after the limit was lowered: 12 stored events and a
    // limit of 10 make 13 here, so 3 go. A failed drop leaves count_ high, and the next Append
    // tries again.
    if (count_ > maxQueued_) DropOldest(count_ - maxQueued_);
    return true;
}

void AnalyticsQueue::DropOldest(std::int64_t count) {
    Statement drop = Compile("DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?1)");
    if (!drop) return;
    sqlite3_bind_int64(drop.get(), 1, count);
    if (sqlite3_step(drop.get()) != SQLITE_DONE) {
        Log("analytics: cannot drop the oldest events: " + LastError());
        return;
    }
    count_ -= sqlite3_changes(db_);
    Log("analytics: the queue holds " + std::to_string(maxQueued_) + " events; dropped the oldest " +
        std::to_string(count));
}

std::vector<AnalyticsQueue::Event> AnalyticsQueue::Oldest(int count) const {
    std::vector<Event> events;
    if (!oldest_) return events;
    sqlite3_reset(oldest_.get());
    sqlite3_bind_int(oldest_.get(), 1, count);
    while (sqlite3_step(oldest_.get()) == SQLITE_ROW) {
        // SQLite owns this text only until the next step or reset, so Event takes a copy.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(oldest_.get(), 1));
        events.push_back(Event{sqlite3_column_int64(oldest_.get(), 0), text ? text : ""});
    }
    sqlite3_reset(oldest_.get());
    return events;
}

// All ids go in one transaction: on failure the rows and count_ stay as they were, and the same
// batch can be removed again later.
bool AnalyticsQueue::Remove(const std::vector<std::int64_t>& ids) {
    if (ids.empty()) return true;
    if (!remove_ || !Exec("BEGIN")) return false;
    std::int64_t removed = 0;
    for (std::int64_t id : ids) {
        sqlite3_reset(remove_.get());
        sqlite3_bind_int64(remove_.get(), 1, id);
        if (sqlite3_step(remove_.get()) != SQLITE_DONE) {
            Log("analytics: cannot remove delivered events: " + LastError());
            sqlite3_reset(remove_.get());
            (void)Exec("ROLLBACK");
            return false;
        }
        // An id that is repeated or already dropped changes no row: 5, 5, 6 adds 1, 0, 1, so
        // count_ falls by 2.
        removed += sqlite3_changes(db_);
    }
    sqlite3_reset(remove_.get());
    if (!Exec("COMMIT")) {
        (void)Exec("ROLLBACK");
        return false;
    }
    count_ -= removed;
    return true;
}

}  // namespace engine
