#pragma once
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/net/Net.h"

namespace sdktest {

// A fresh empty folder under the temporary directory, removed again when the object goes.
class TempDir {
public:
    explicit TempDir(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("tavorin-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

// Pumps until the condition holds, for at most `limit` of real time (the loopback network moves
// in real time); true when it held.
inline bool PumpUntil(const std::function<void()>& pump, const std::function<bool()>& condition,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        pump();
    }
    return true;
}

// A loopback port with nothing listening on it: connections are refused.
std::uint16_t FreePort();

}  // namespace sdktest
