/*
 * A small local HTTP server that appends posted batches of events to a file, one JSON object per
 * line. The constructor reads the ids already stored, opens the file and binds the socket; Run
 * then takes one connection at a time and Serve reads the request, passes it to Handle and
 * answers. Accept checks a batch, skips known events and confirms the ids only after the data is
 * on disk. The pair of source and id identifies an event, so a sender can repeat a batch without
 * creating duplicates.
 */
#include "app/Collector.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

namespace app {
namespace {

constexpr std::size_t kMaxHeaderBytes = 16 * 1024;
constexpr std::size_t kMaxBodyBytes = 16 * 1024 * 1024;
// Applies to each wait for data, not to the whole request.
constexpr int kReadTimeoutMs = 5000;
constexpr int kAcceptSliceMs = 100;

// Waits for data on the socket; false on timeout, error or a closed peer.
bool ReadSome(int fd, std::string& into) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, kReadTimeoutMs) <= 0) return false;
    char buffer[16 * 1024];
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    into.append(buffer, static_cast<std::size_t>(n));
    return true;
}

// send may take only part of the data, so the loop continues from what was sent. MSG_NOSIGNAL
// makes a vanished peer an error return instead of a signal that would end the process; the rest
// of the answer is then dropped.
void SendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

std::string Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 405:
            return "Method Not Allowed";
        case 411:
            return "Length Required";
        case 413:
            return "Payload Too Large";
        default:
            return "Error";
    }
}

// The Content-Length of a header block (lower-case search); -1 when absent or unreadable.
long long ContentLength(const std::string& head) {
    std::string lower = head;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The leading line break makes the match start at a header name, not inside another one. The
    // pattern is 17 characters long, hence the offset below; stoll skips the space and stops at
    // the line's end, so "Content-Length: 42" gives 42.
    const std::size_t at = lower.find("\r\ncontent-length:");
    if (at == std::string::npos) return -1;
    try {
        return std::stoll(lower.substr(at + 17));
    } catch (const std::exception&) {
        return -1;
    }
}

long long UnixMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

Collector::Collector(std::uint16_t port, std::filesystem::path out) : path_(std::move(out)) {
    LoadSeen();
    // Append mode keeps the events of earlier runs, whose ids LoadSeen has just read.
    out_ = std::fopen(path_.c_str(), "ab");
    if (!out_) {
        error_ = "cannot open " + path_.string() + ": " + std::strerror(errno);
        return;
    }
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Bound to loopback, so only programs on this machine can connect.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listenFd_, 64) != 0 ||
        getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        error_ = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
        if (listenFd_ >= 0) close(listenFd_);
        listenFd_ = -1;
        return;
    }
    // With port 0 the system picks a free port; getsockname has written the actual one into the
    // address, and url() needs that one.
    port_ = ntohs(address.sin_port);
}

// The flag comes first, then the join, and only then are the socket and file closed, because the
// thread uses both. An idle thread notices within about 100 ms; a request being served is finished
// first.
Collector::~Collector() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) close(listenFd_);
    if (out_) std::fclose(out_);
}

std::string Collector::url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/events";
}

// Events already in the file are not written again.
void Collector::LoadSeen() {
    std::ifstream in(path_);
    std::string line;
    while (std::getline(in, line)) {
        // Parsing without exceptions turns a damaged or half-written line into a discarded value,
        // which the check below skips.
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_object() && event.value("source", nlohmann::json()).is_string() &&
            event.value("id", nlohmann::json()).is_number_integer())
            seen_.emplace(event["source"].get<std::string>(), event["id"].get<std::int64_t>());
    }
}

void Collector::Start() {
    // A second call while the thread exists does nothing.
    if (!ok() || thread_.joinable()) return;
    thread_ = std::thread([this] { Run(stopping_); });
}

// Ends when either the caller's flag or the collector's own is set. Polling in short slices
// instead of blocking in accept lets the loop look at both flags regularly.
void Collector::Run(const std::atomic<bool>& stop) {
    while (!stop.load() && !stopping_.load()) {
        pollfd p{listenFd_, POLLIN, 0};
        if (poll(&p, 1, kAcceptSliceMs) <= 0) continue;
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        Serve(fd);
        close(fd);
    }
}

void Collector::Serve(int fd) {
    std::string data;
    std::size_t headEnd = std::string::npos;
    // The end of the headers may arrive split over several reads, so all the data so far is
    // searched again. A header block that grows past the limit, or a peer that stops sending, ends
    // the connection without an answer.
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        if (data.size() > kMaxHeaderBytes || !ReadSome(fd, data)) return;
    }
    const std::string head = data.substr(0, headEnd);
    const std::string method = head.substr(0, head.find(' '));
    std::pair<int, std::string> answer;
    const long long length = ContentLength(head);
    // Only a POST must state its length; for other methods a missing one counts as an empty body.
    if (method == "POST" && length < 0) {
        answer = {411, "{\"error\":\"Content-Length required\"}"};
    } else if (length > static_cast<long long>(kMaxBodyBytes)) {
        answer = {413, "{\"error\":\"batch too large\"}"};
    } else {
        // The reads above may already have fetched part of the body. With a length of 10 and 4
        // bytes here, the loop reads until at least 6 more arrive; the resize then drops anything
        // beyond 10.
        std::string body = data.substr(headEnd + 4);
        while (body.size() < static_cast<std::size_t>(std::max(0LL, length)))
            if (!ReadSome(fd, body)) return;
        body.resize(static_cast<std::size_t>(std::max(0LL, length)));
        answer = Handle(method, body);
    }
    SendAll(fd, "HTTP/1.1 " + std::to_string(answer.first) + " " + Reason(answer.first) +
                    "\r\nContent-Type: application/json\r\nContent-Length: " +
                    std::to_string(answer.second.size()) + "\r\nConnection: close\r\n\r\n" + answer.second);
}

std::pair<int, std::string> Collector::Handle(const std::string& method, const std::string& body) {
    if (method == "GET")
        return {200, "{\"collector\":\"tavorin\",\"written\":" + std::to_string(written()) + "}"};
    if (method != "POST") return {405, "{\"error\":\"POST a batch\"}"};
    return Accept(body);
}

// The whole batch is checked before anything of it is written.
std::pair<int, std::string> Collector::Accept(const std::string& body) {
    const nlohmann::json batch = nlohmann::json::parse(body, nullptr, false);
    if (batch.is_discarded() || !batch.is_object() || !batch.value("source", nlohmann::json()).is_string() ||
        !batch.value("events", nlohmann::json()).is_array())
        return {400, "{\"error\":\"expected {\\\"source\\\": S, \\\"events\\\": [...]}\"}"};
    for (const auto& event : batch["events"])
        if (!event.is_object() || !event.value("id", nlohmann::json()).is_number_integer() ||
            !event.value("event", nlohmann::json()).is_object())
            return {400, "{\"error\":\"every event needs an integer id and an event object\"}"};
    const std::string source = batch["source"].get<std::string>();
    const long long receivedAt = UnixMilliseconds();
    nlohmann::json accepted = nlohmann::json::array();
    std::vector<std::pair<std::string, std::int64_t>> fresh;
    // Held until the return, so that the ids, the file and the counts change together and the undo
    // below cannot mix with another batch.
    std::lock_guard lock(mutex_);
    for (const auto& event : batch["events"]) {
        const auto id = event["id"].get<std::int64_t>();
        // Known events are confirmed too, otherwise the sender would keep them. If 7 is stored and
        // 7 and 8 arrive, both are accepted but only 8 is written.
        accepted.push_back(id);
        if (!seen_.emplace(source, id).second) continue;
        fresh.emplace_back(source, id);
        nlohmann::json line = event["event"];
        // Set after copying the event, so these three replace fields of the same name inside it.
        line["source"] = source;
        line["id"] = id;
        line["received_at"] = receivedAt;
        // Dumped without indentation, because LoadSeen expects one event per line.
        const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        std::fwrite(text.data(), 1, text.size(), out_);
        ++written_;
    }
    // Written through before the game is told it may forget the events.
    if (std::fflush(out_) != 0 || fdatasync(fileno(out_)) != 0) {
        // Only the ids added by this batch are forgotten, so that sending it again writes them
        // instead of skipping them as known.
        for (const auto& key : fresh) seen_.erase(key);
        written_ -= fresh.size();
        return {500, "{\"error\":\"cannot write the output file\"}"};
    }
    ++batches_;
    return {200, nlohmann::json{{"accepted", accepted}}.dump()};
}

}  // namespace app
