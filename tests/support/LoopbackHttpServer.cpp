/*
 * Answers HTTP requests on the loopback address with responses set up in advance, so client code
 * can be run against a real socket. The constructor starts an accepting thread, which gives each
 * connection a worker that reads one request, records it, looks up its route and answers at most
 * once. One mutex guards the routes and the recorded request, shared by workers and callers. Waits
 * are short polls or a wakeable pause that watch the stopping flag, which lets the destructor join
 * every thread.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace testsupport {
namespace {

// Longest single poll, and so roughly how long a waiting loop takes to notice that the server is
// stopping.
constexpr int kPollMs = 20;
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
// Covers the whole request, head and body together, and is not renewed when more bytes arrive.
constexpr auto kReadLimit = std::chrono::seconds(5);

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trim(const std::string& text) {
    // The carriage return is trimmed too, since getline splits at the newline and leaves it on the
    // line.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

const char* StatusText(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

LoopbackRoute Answer(int status, std::string body) {
    LoopbackRoute route;
    route.status = status;
    route.body = std::move(body);
    return route;
}

std::string ResponseHead(const LoopbackRoute& route) {
    std::ostringstream head;
    head << "HTTP/1.1 " << route.status << ' ' << StatusText(route.status) << "\r\n"
         << "Content-Type: " << route.contentType << "\r\n"
         << "Connection: close\r\n";
    // Without a length the client finds the end of the body when the connection closes.
    if (route.sendContentLength) head << "Content-Length: " << route.body.size() << "\r\n";
    for (const auto& line : route.headers) head << line << "\r\n";
    head << "\r\n";
    return head.str();
}

// Splits "METHOD /path?query HTTP/1.1" and the header lines that follow.
bool ParseHead(const std::string& head, std::string& method, std::string& path,
               std::map<std::string, std::string>& headers) {
    std::istringstream lines(head);
    std::string line;
    if (!std::getline(lines, line)) return false;
    std::istringstream first(line);
    std::string target, version;
    if (!(first >> method >> target >> version) || version.rfind("HTTP/", 0) != 0) return false;
    // "/a?b=1" gives "/a"; without a question mark find returns npos and the whole target is kept.
    path = target.substr(0, target.find('?'));
    while (std::getline(lines, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        // Names are stored in lower case so lookups ignore case; a repeated header keeps its last
        // value.
        headers[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
    }
    return true;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 64) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        return;
    }
    // Set before the thread starts, because AcceptLoop reads the descriptor at once.
    listenFd_ = fd;
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that Pause cannot check the flag, miss the notification and then
        // sleep its full time.
        stopping_ = true;
    }
    wake_.notify_all();
    // The acceptor is joined first because it alone adds workers; after that the list can be
    // walked without a lock. The listening socket closes last, when nothing polls it any more.
    if (acceptor_.joinable()) acceptor_.join();
    for (auto& worker : workers_) worker.join();
    if (listenFd_ >= 0) close(listenFd_);
}

void LoopbackHttpServer::Route(std::string path, LoopbackRoute route) {
    std::lock_guard lock(mutex_);
    // An existing route for the path is replaced; a worker that has already copied the old one
    // still answers with it.
    routes_[std::move(path)] = std::move(route);
}

std::string LoopbackHttpServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::size_t LoopbackHttpServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return requestCount_;
}

std::string LoopbackHttpServer::lastMethod() const {
    std::lock_guard lock(mutex_);
    return last_.method;
}

std::string LoopbackHttpServer::lastPath() const {
    std::lock_guard lock(mutex_);
    return last_.path;
}

std::string LoopbackHttpServer::lastBody() const {
    std::lock_guard lock(mutex_);
    return last_.body;
}

std::string LoopbackHttpServer::lastHeader(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = last_.headers.find(Lower(std::string(name)));
    // A missing header and an empty one both give an empty string.
    return it == last_.headers.end() ? std::string{} : it->second;
}

void LoopbackHttpServer::AcceptLoop() {
    while (!stopping_) {
        pollfd waiting{listenFd_, POLLIN, 0};
        if (poll(&waiting, 1, kPollMs) <= 0) continue;
        const int client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        // The worker owns the client descriptor and closes it however Serve returns. Finished
        // workers stay in the list until the destructor joins them.
        workers_.emplace_back([this, client] {
            Serve(client);
            close(client);
        });
    }
}

void LoopbackHttpServer::Serve(int fd) {
    Request request;
    const ReadResult read = ReadRequest(fd, request);
    if (read == ReadResult::Garbled) {
        // A garbled request gets a 400 but is neither counted nor recorded.
        SendAll(fd, ResponseHead(Answer(400, "")));
        shutdown(fd, SHUT_WR);
    }
    if (read != ReadResult::Complete) return;
    {
        std::lock_guard lock(mutex_);
        // Recorded before any delay or held connection, so a test can see the request while its
        // answer is still pending.
        ++requestCount_;
        last_ = request;
    }
    const LoopbackRoute route = RouteFor(request.path);
    if (route.neverAnswer) {
        HoldOpen(fd);
        return;
    }
    if (!Pause(route.delay)) return;
    // One write for head and body: two small writes would meet Nagle and delayed ACKs.
    std::string response = ResponseHead(route);
    // A HEAD answer keeps the Content-Length of the body it leaves out.
    if (request.method != "HEAD") response += route.body;
    SendAll(fd, response);
    shutdown(fd, SHUT_WR);
}

LoopbackHttpServer::ReadResult LoopbackHttpServer::ReadRequest(int fd, Request& request) {
    const auto giveUp = std::chrono::steady_clock::now() + kReadLimit;
    std::string data;
    std::size_t bodyStart = std::string::npos;
    std::size_t wanted = 0;
    char chunk[4096];
    while (!stopping_ && std::chrono::steady_clock::now() < giveUp) {
        // Checked before polling, so a request without a body completes without waiting for more
        // data. With bodyStart 40 and 5 bytes wanted it completes at 45; bytes beyond that are
        // ignored.
        if (bodyStart != std::string::npos && data.size() >= bodyStart + wanted) {
            request.body = data.substr(bodyStart, wanted);
            return ReadResult::Complete;
        }
        pollfd waiting{fd, POLLIN, 0};
        if (poll(&waiting, 1, kPollMs) <= 0) continue;
        const ssize_t got = recv(fd, chunk, sizeof(chunk), 0);
        if (got <= 0) return ReadResult::Gone;
        data.append(chunk, static_cast<std::size_t>(got));
        // The head is parsed once; later chunks only add to the body.
        if (bodyStart != std::string::npos) continue;
        // Every method starts with a capital letter; anything else (a TLS hello, say) is not HTTP.
        if (!std::isupper(static_cast<unsigned char>(data[0]))) return ReadResult::Garbled;
        const auto end = data.find("\r\n\r\n");
        if (end == std::string::npos) {
            if (data.size() > kMaxHeaderBytes) return ReadResult::Garbled;
            continue;
        }
        if (!ParseHead(data.substr(0, end), request.method, request.path, request.headers))
            return ReadResult::Garbled;
        // Skips the four bytes of the blank line that ends the head.
        bodyStart = end + 4;
        auto length = request.headers.find("content-length");
        // With no Content-Length, or one that is not a number, the body counts as empty.
        if (length != request.headers.end()) wanted = std::strtoul(length->second.c_str(), nullptr, 10);
    }
    return ReadResult::Gone;
}

bool LoopbackHttpServer::SendAll(int fd, std::string_view data) {
    while (!data.empty() && !stopping_) {
        pollfd waiting{fd, POLLOUT, 0};
        if (poll(&waiting, 1, kPollMs) <= 0) continue;
        if (waiting.revents & (POLLERR | POLLHUP)) return false;
        // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that would end the
        // process. MSG_DONTWAIT keeps a full buffer from blocking past a stop, so a send may take
        // only part of the data.
        const ssize_t sent = send(fd, data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(sent));
    }
    return data.empty();
}

void LoopbackHttpServer::HoldOpen(int fd) {
    char chunk[512];
    while (!stopping_) {
        pollfd waiting{fd, POLLIN, 0};
        if (poll(&waiting, 1, kPollMs) <= 0) continue;
        // Incoming bytes are thrown away; reading them is how the client's hang-up is noticed.
        if (recv(fd, chunk, sizeof(chunk), 0) <= 0) return;
    }
}

bool LoopbackHttpServer::Pause(std::chrono::milliseconds time) {
    std::unique_lock lock(mutex_);
    // True means the full time passed, false that the server is stopping and no answer should be
    // sent.
    return !wake_.wait_for(lock, time, [this] { return stopping_.load(); });
}

LoopbackRoute LoopbackHttpServer::RouteFor(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = routes_.find(path);
    // Returned as a copy, so the worker can use it after the lock is released.
    if (it != routes_.end()) return it->second;
    return Answer(404, "not found");
}

}  // namespace testsupport
