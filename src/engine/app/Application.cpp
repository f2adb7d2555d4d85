/*
 * Checks a URI, remembers it and, when launching is switched on, hands it to xdg-open in a child
 * process. OpenUri lets IsOpenableUri decide, Launch starts the child and keeps its pid, and
 * ReapChildren collects finished children before the next launch and in the destructor.
 */
#include "engine/app/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/log/Log.h"

extern char** environ;

namespace engine {
namespace {

constexpr std::size_t kMaxUriLength = 4096;

[[nodiscard]] std::string LowerScheme(std::string_view uri) {
    const auto colon = uri.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (char c : uri.substr(0, colon)) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
        scheme += static_cast<char>(std::tolower(u));
    }
    return std::isalpha(static_cast<unsigned char>(scheme.front())) ? scheme : std::string();
}

}  // namespace

Application::~Application() {
    ReapChildren();
}

bool Application::IsOpenableUri(std::string_view uri) {
    if (uri.empty() || uri.size() > kMaxUriLength) return false;
    // Without the cast, bytes from 0x80 up would be negative where char is signed and fail the
    // test.
    const bool plain = std::all_of(uri.begin(), uri.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u != 0x7f;
    });
    if (!plain) return false;
    const std::string scheme = LowerScheme(uri);
    // With no valid scheme this is substr(1), in range because the URI is not empty, and the
    // comparisons below then fail.
    const std::string_view rest = uri.substr(scheme.size() + 1);
    if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.starts_with("//");
    if (scheme == "mailto") return !rest.empty();
    return false;
}

bool Application::OpenUri(std::string uri) {
    if (!IsOpenableUri(uri)) {
        Log("OpenUri rejected: " + uri);
        return false;
    }
    lastOpenedUri_ = std::move(uri);
    if (launchExternal_) Launch(lastOpenedUri_);
    return true;
}

void Application::Launch(const std::string& uri) {
    ReapChildren();
    // NOTE: an argv array and no shell, so nothing in the URI is ever interpreted.
    std::string program = "xdg-open";
    std::string argument = uri;
    std::array<char*, 3> argv{program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (rc != 0) {
        Log("OpenUri: cannot start xdg-open: " + std::string(std::strerror(rc)));
        return;
    }
    children_.push_back(pid);
}

void Application::ReapChildren() {
    // NOTE: never blocks; a child still running at exit is left to init.
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // A result of 0 means still running, so the pid stays; ECHILD means there is no such child
        // left to wait for, so it is dropped.
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

}  // namespace engine
