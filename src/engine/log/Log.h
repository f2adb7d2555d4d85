#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes one UTF-8 line to the log file (when one is open), to stderr (when asked) and to every
// open LogCapture. Safe to call from any thread.
void Log(std::string_view line);

// Opens (appending) the log file; an empty path closes it.
void LogToFile(const std::filesystem::path& path);
void LogToConsole(bool on);

// Records every line logged while it lives; tests read what was logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<std::string> Lines() const;
    [[nodiscard]] bool Contains(std::string_view fragment) const;
    [[nodiscard]] std::size_t Count(std::string_view fragment) const;
    void Clear();

private:
    friend void Log(std::string_view line);
    std::vector<std::string> lines_;
};

}  // namespace engine
