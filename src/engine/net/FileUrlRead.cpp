/*
 * Answers a file URL request with plain POSIX reads, using libcurl just to take the URL apart.
 * Run() checks the method, has FileUrlPath() find the path and ReadRegularFile() fetch the text.
 * Each step reports failure through the shared problem string, and an empty one at the end means
 * success. It all happens in the calling thread, so the request has ended when Run() returns.
 */
#include "engine/net/FileUrlRead.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Closes the descriptor when done.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    [[nodiscard]] int get() const { return fd_; }

private:
    int fd_;
};

// The file's whole text, or empty with `problem` set.
std::string ReadRegularFile(const std::string& path, const RequestOptions& options, std::string& problem) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + options.timeout;
    // O_NONBLOCK: opening a FIFO with no writer returns at once instead of waiting for one.
    const FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {};
    // A failed open skips fstat, so errno still belongs to the call that failed.
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0) {
        problem = std::string("file not found or unreadable (") + std::strerror(errno) + ")";
        return {};
    }
    // The type is taken from the open descriptor, not the path, so it describes the very file that
    // is read below.
    if (!S_ISREG(info.st_mode)) {
        problem = "not a regular file";
        return {};
    }
    // Refuses early, before any reading; a file of exactly the limit passes.
    if (static_cast<std::uintmax_t>(info.st_size) > options.maxResponseBytes) {
        problem = "response too large (limit " + std::to_string(options.maxResponseBytes) + " bytes)";
        return {};
    }
    std::string text;
    std::array<char, 16384> chunk{};
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk.data(), chunk.size());
        // The only way out with success. An empty file gets here at once and gives empty text
        // without a problem.
        if (got == 0) return text;
        // A signal interrupted the read before any data came, so it is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            problem = std::string("file not found or unreadable (") + std::strerror(errno) + ")";
            return {};
        }
        // A file that grows while it is read is held to the same limit.
        if (text.size() + static_cast<std::size_t>(got) > options.maxResponseBytes) {
            problem = "response too large (limit " + std::to_string(options.maxResponseBytes) + " bytes)";
            return {};
        }
        text.append(chunk.data(), static_cast<std::size_t>(got));
        // The clock is looked at only after a chunk, so it cannot cut short a read in progress.
        // Text read so far is dropped.
        if (Clock::now() > deadline) {
            problem = "timed out";
            return {};
        }
    }
}

}  // namespace

std::string FileUrlPath(const std::string& url, std::string& problem) {
    CURLU* parsed = curl_url();
    if (parsed == nullptr) {
        problem = "out of memory";
        return {};
    }
    std::string path;
    char* host = nullptr;
    char* decoded = nullptr;
    // Decoding turns "/a%20b" into "/a b". libcurl refuses to decode control bytes, so "%00" ends
    // as "bad URL" instead of cutting the path short at open().
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed, CURLUPART_PATH, &decoded, CURLU_URLDECODE) != CURLUE_OK) {
        problem = "bad URL";
    } else if (curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host != nullptr &&
               *host != '\0' && std::strcmp(host, "localhost") != 0) {
        problem = "a file address must name this machine";
    } else {
        path = decoded;
    }
    curl_free(host);
    curl_free(decoded);
    curl_url_cleanup(parsed);
    return path;
}

void FileUrlRead::Run() const {
    // A request cancelled while it was queued needs no read.
    if (request->done()) return;
    std::string problem;
    std::string text;
    if (method != "GET") {
        problem = "a file address can only be read";
    } else if (const std::string path = FileUrlPath(request->url(), problem); problem.empty()) {
        text = ReadRegularFile(path, options, problem);
    }
    if (problem.empty()) {
        request->Succeed(0, std::move(text));
        return;
    }
    Log("net: " + method + " " + request->url() + " failed: " + problem);
    request->Fail(0, {}, problem);
}

}  // namespace engine
