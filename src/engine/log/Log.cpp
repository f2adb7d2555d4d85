/*
 * Sends each line to the open file, to stderr and to the live captures, under the one mutex in the
 * shared LogState. A LogCapture lists itself there on construction and leaves on destruction. Its
 * readers take the same mutex, because Log() appends straight to their lines_.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool console = false;
    std::vector<LogCapture*> captures;
};

// Built on first use, so logging also works during the start-up of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log(std::string_view line) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) {
        s.file << line << '\n';
        // Flushing each line keeps it out of the stream's buffer, where a crash would lose it.
        s.file.flush();
    }
    if (s.console) std::cerr << line << '\n';
    for (auto* c : s.captures) c->lines_.emplace_back(line);
}

void LogToFile(const std::filesystem::path& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return;
    // With ec a folder that cannot be made does not throw; the failed open below reports it.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    s.file.open(path, std::ios::app | std::ios::binary);
    if (!s.file.is_open()) std::cerr << "log: cannot open " << path.string() << '\n';
}

void LogToConsole(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.console = on;
}

LogCapture::LogCapture() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase(s.captures, this);
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(State().mutex);
    return lines_;
}

// Takes no lock itself: Count() does, and std::mutex must not be locked twice by one thread.
bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

std::size_t LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(State().mutex);
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
        return l.find(fragment) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(State().mutex);
    lines_.clear();
}

}  // namespace engine
