#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>

namespace app {

// A development collector for the game's analytics: listens on 127.0.0.1 only, takes the batches
// the game POSTs ({"source": S, "events": [{"id": N, "event": {...}}]}), appends one JSON line per
// event to the output file and answers {"accepted": [N, ...]} so the game drops them from its
// queue. An event it has already written (same source and id, also from an earlier run on the same
// file) is confirmed again but not written twice, so a batch sent again after a kill is harmless.
class Collector {
public:
    // Binds 127.0.0.1:port (0: a free port chosen by the system); see ok() and error().
    Collector(std::uint16_t port, std::filesystem::path out);
    ~Collector();
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;

    [[nodiscard]] bool ok() const { return listenFd_ >= 0 && out_ != nullptr; }
    [[nodiscard]] const std::string& error() const { return error_; }
    [[nodiscard]] std::uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>/events"
    [[nodiscard]] std::string url() const;

    // Serves on a thread of its own until destroyed.
    void Start();
    // Serves on the calling thread until `stop` is set.
    void Run(const std::atomic<bool>& stop);

    [[nodiscard]] std::size_t written() const { return written_.load(); }
    [[nodiscard]] std::size_t batches() const { return batches_.load(); }

private:
    void LoadSeen();
    void Serve(int fd);
    // The status and the body of the answer to one request.
    [[nodiscard]] std::pair<int, std::string> Handle(const std::string& method, const std::string& body);
    [[nodiscard]] std::pair<int, std::string> Accept(const std::string& body);

    std::filesystem::path path_;
    std::FILE* out_ = nullptr;
    int listenFd_ = -1;
    std::uint16_t port_ = 0;
    std::string error_;
    std::set<std::pair<std::string, std::int64_t>> seen_;
    std::mutex mutex_;
    std::atomic<std::size_t> written_{0};
    std::atomic<std::size_t> batches_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace app
