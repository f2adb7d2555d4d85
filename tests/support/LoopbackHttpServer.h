#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testsupport {

// What the server answers on one path.
struct LoopbackRoute {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    // Real time between reading the request and answering it.
    std::chrono::milliseconds delay{0};
    // Keeps the connection open without a byte of answer until the client gives up.
    bool neverAnswer = false;
    // Whole header lines, e.g. "Location: /next".
    std::vector<std::string> headers;
    // When false the body simply ends with the connection, so its size is unknown up front.
    bool sendContentLength = true;
};

// A tiny HTTP/1.1 server on 127.0.0.1 and an ephemeral port, for tests. One request per connection;
// paths without a route answer 404. Runs its own threads; the destructor stops and joins them,
// cutting short any delay or held connection.
class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Adds or replaces the answer for a path (the query string is ignored when matching).
    void Route(std::string path, LoopbackRoute route);

    [[nodiscard]] bool listening() const { return listenFd_ >= 0; }
    [[nodiscard]] std::uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by path, which should start with '/'.
    [[nodiscard]] std::string url(std::string_view path) const;

    // Requests read completely so far, whether answered yet or not.
    [[nodiscard]] std::size_t requestCount() const;
    [[nodiscard]] std::string lastMethod() const;
    [[nodiscard]] std::string lastPath() const;
    [[nodiscard]] std::string lastBody() const;
    // Header of the last request by case-insensitive name; empty when absent.
    [[nodiscard]] std::string lastHeader(std::string_view name) const;

private:
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;  // lower-case names
        std::string body;
    };

    enum class ReadResult : std::int32_t { Complete, Garbled, Gone };

    void AcceptLoop();
    void Serve(int fd);
    ReadResult ReadRequest(int fd, Request& request);
    bool SendAll(int fd, std::string_view data);
    void HoldOpen(int fd);
    // Sleeps for the given real time; false when the server is stopping.
    bool Pause(std::chrono::milliseconds time);
    LoopbackRoute RouteFor(const std::string& path) const;

    int listenFd_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::map<std::string, LoopbackRoute> routes_;
    std::size_t requestCount_ = 0;
    Request last_;
    std::vector<std::thread> workers_;  // touched only by the accept thread until it is joined
    std::thread acceptor_;
};

}  // namespace testsupport
