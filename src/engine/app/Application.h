#pragma once
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Platform.h"
#include "engine/events/SubscriberList.h"

namespace engine {

// Facts about the running application and the few requests it takes from the game.
class Application {
public:
    Application() = default;
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    [[nodiscard]] std::string_view version() const { return TAVORIN_VERSION; }
    [[nodiscard]] std::string_view productName() const { return "Tavorin"; }
    [[nodiscard]] Platform platform() const { return Platform::Linux; }
    [[nodiscard]] std::string_view platformName() const { return PlatformName(platform()); }

    [[nodiscard]] bool isEditor() const { return isEditor_; }
    void SetEditor(bool on) { isEditor_ = on; }

    // Accepts http, https and mailto URIs without spaces or control characters, and records the
    // last one accepted. It reaches the desktop (xdg-open) only once SetLaunchExternal(true).
    bool OpenUri(std::string uri);
    [[nodiscard]] static bool IsOpenableUri(std::string_view uri);
    [[nodiscard]] const std::string& lastOpenedUri() const { return lastOpenedUri_; }
    void SetLaunchExternal(bool on) { launchExternal_ = on; }

    void Quit() { quitRequested_ = true; }
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }

    // Raised with true when the application goes to the background and with false when it returns.
    SubscriberList<bool> OnApplicationPause;
    // Raised when the application is about to quit, while the scene still exists.
    SubscriberList<> OnApplicationQuit;
    void NotifyPause(bool paused) { OnApplicationPause.Raise(paused); }
    // Raises OnApplicationQuit the first time only.
    void NotifyQuit() {
        if (quitNotified_) return;
        quitNotified_ = true;
        OnApplicationQuit.Raise();
    }

    [[nodiscard]] int targetFrameRate() const { return targetFrameRate_; }
    void targetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    void Launch(const std::string& uri);
    void ReapChildren();

    bool isEditor_ = false;
    bool launchExternal_ = false;
    bool quitRequested_ = false;
    bool quitNotified_ = false;
    int targetFrameRate_ = 60;
    std::string lastOpenedUri_;
    std::vector<pid_t> children_;
};

}  // namespace engine
