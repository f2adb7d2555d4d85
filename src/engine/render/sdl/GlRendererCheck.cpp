#include "engine/render/sdl/GlRendererCheck.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

#if defined(__linux__)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

[[nodiscard]] bool ContainsNoCase(std::string_view text, std::string_view word) {
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

#if defined(__linux__)
// A GPU a GL driver can use shows up as a device node: Mesa's DRM devices or NVIDIA's own.
[[nodiscard]] bool HaveGpuDevice() {
    std::error_code error;
    for (const char* path : {"/dev/dri", "/dev/nvidia0"})
        if (std::filesystem::exists(path, error)) return true;
    return false;
}

// In a child process: open a hidden window with SDL's accelerated renderer and write what it runs
// on ("<renderer name>\n<GL_RENDERER>") to `out`.
[[noreturn]] void ProbeInChild(int out) {
    std::string answer = "none\n";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
        SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (renderer) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(renderer, &info);
            answer = std::string(info.name ? info.name : "?") + "\n" + GlRendererOf(renderer).value_or("");
        }
    }
    for (std::size_t at = 0; at < answer.size();) {
        const ssize_t n = write(out, answer.data() + at, answer.size() - at);
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
    }
    _exit(0);  // no destructors, no flushing of the parent's buffers
}

// What ProbeInChild found, or nothing when the child failed or took longer than `timeoutMs`.
[[nodiscard]] std::optional<std::string> ProbeInChildProcess(int timeoutMs) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(fds[0]);
        ProbeInChild(fds[1]);
    }
    close(fds[1]);
    std::string answer;
    bool finished = false;
    for (;;) {
        pollfd wait{fds[0], POLLIN, 0};
        if (poll(&wait, 1, timeoutMs) <= 0) break;
        std::array<char, 256> chunk{};
        const ssize_t n = read(fds[0], chunk.data(), chunk.size());
        if (n < 0) break;
        if (n == 0) {
            finished = true;
            break;
        }
        answer.append(chunk.data(), static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (!finished) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!finished || answer.empty()) return std::nullopt;
    return answer;
}
#endif

}  // namespace

bool IsSoftwareGl(std::string_view glRenderer) {
    for (std::string_view word :
         {"llvmpipe", "softpipe", "software rasterizer", "swrast", "swiftshader", "basic render driver"})
        if (ContainsNoCase(glRenderer, word)) return true;
    return false;
}

std::optional<std::string> GlRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return std::nullopt;
    if (std::string_view(info.name).substr(0, 6) != "opengl") return std::nullopt;
    // The renderer's context is current on this thread right after it was made or used.
    using GetString = const unsigned char*(SDLCALL*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(name));
}

bool AcceleratedRendererIsHardware(std::string& why) {
#if defined(__linux__)
    if (!HaveGpuDevice()) {
        why = "no GPU device (/dev/dri, /dev/nvidia0)";
        return false;
    }
    // A GPU may be there and still not be used (a virtual X server, LIBGL_ALWAYS_SOFTWARE): ask a
    // throwaway process, which takes the GL driver's memory with it when it ends.
    constexpr int kProbeTimeoutMs = 5000;
    const std::optional<std::string> answer = ProbeInChildProcess(kProbeTimeoutMs);
    if (!answer) {
        why = "the GL probe failed";
        return false;
    }
    const std::size_t newline = answer->find('\n');
    const std::string name = answer->substr(0, newline);
    const std::string gl = newline == std::string::npos ? std::string() : answer->substr(newline + 1);
    if (name == "none") {
        why = "no accelerated renderer";
        return false;
    }
    why = name + (gl.empty() ? std::string() : " on " + gl);
    return !IsSoftwareGl(gl);
#else
    why = "the accelerated renderer is checked once it is made";
    return true;
#endif
}

}  // namespace engine
