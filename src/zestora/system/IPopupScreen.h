#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/RunStatics.h"

namespace engine {
class GameObject;
}

namespace Zestora::Scripts::System {

// The map's popup screen as the framework reaches it: popups opened by path, and how many are open.
// The game's map screen publishes itself in `instance` while it lives.
class IPopupScreen {
public:
    static inline IPopupScreen* instance = nullptr;
    virtual ~IPopupScreen() = default;

    // Opens the popup at `popupPath`; `onOpened` gets the popup's object before its first frame.
    virtual void OpenPopupByPath(const std::string& popupPath,
                                 std::function<void(engine::GameObject&)> onOpened) = 0;
    [[nodiscard]] virtual std::size_t OpenPopupCount() const = 0;
    // Adds a handler to the close list of the popup on `popup` (nothing when it carries none).
    virtual void AddOnClose(engine::GameObject& popup, std::function<void()> handler) = 0;

private:
    static inline const engine::RunStatics::Hook statics_{"IPopupScreen", instance};
};

}  // namespace Zestora::Scripts::System
