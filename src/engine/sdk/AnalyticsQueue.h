#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The durable queue of analytics events waiting for the collector: one SQLite file in the data
// folder. An event appended survives a crash or a kill of the game; it leaves the queue only when
// Remove is called for it. At most `maxQueued` events are kept; the oldest go first, with a log
// line. A damaged file is moved aside and a fresh queue started; a file that cannot be opened
// at all gives a queue in memory. Both are logged.
class AnalyticsQueue {
public:
    struct Event {
        std::int64_t id = 0;
        std::string body;  // one JSON object
    };

    // An empty path keeps the queue in memory.
    [[nodiscard]] static std::unique_ptr<AnalyticsQueue> Open(const std::filesystem::path& file,
                                                              int maxQueued);
    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    // False (with the reason) when the event could not be kept.
    bool Append(std::string_view body, std::string& error);
    // The oldest events, at most `count`, oldest first.
    [[nodiscard]] std::vector<Event> Oldest(int count) const;
    bool Remove(const std::vector<std::int64_t>& ids);
    [[nodiscard]] std::int64_t Count() const { return count_; }
    // A random name of this queue, kept in it: with the event ids it names every event once.
    [[nodiscard]] const std::string& source() const { return source_; }
    [[nodiscard]] bool IsPersistent() const { return persistent_; }

private:
    struct StatementCloser {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;
    enum class Opened : std::int32_t { Ok, Damaged, Failed };

    AnalyticsQueue(int maxQueued, bool persistent) : maxQueued_(maxQueued), persistent_(persistent) {}
    [[nodiscard]] Opened Connect(const std::string& name, std::string& reason);
    [[nodiscard]] bool Exec(std::string_view sql) const;
    [[nodiscard]] Statement Compile(std::string_view sql) const;
    [[nodiscard]] bool LoadSource();
    void DropOldest(std::int64_t count);
    [[nodiscard]] std::string LastError() const;

    sqlite3* db_ = nullptr;
    Statement insert_;
    Statement oldest_;
    Statement remove_;
    int maxQueued_;
    bool persistent_;
    std::int64_t count_ = 0;
    std::string source_;
};

}  // namespace engine
