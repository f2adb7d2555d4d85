#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/task/Task.h"
#include "tavorin/popups/TavorinPopup.h"

namespace Tavorin::Scripts::Popups {

// A screen that opens popups by path: each popup gets a dim panel under it on the screen's canvas,
// and both are kept on stacks, newest on top.
class BaseScreen : public engine::Component {
public:
    using ObjectRef = engine::Handle<engine::GameObject>;

    // The dim panel's alpha once faded in.
    static constexpr float kDimAlpha = 0.78125f;
    static constexpr float kDimFadeSeconds = 0.2f;

    // The UI canvas object the dim panels and popups are placed under.
    ObjectRef Canvas;
    // Open popups and their dim panels, newest last.
    std::vector<ObjectRef> CurrentPopups;
    std::vector<ObjectRef> currentPanels;

    // Starts opening the popup at `popupName` and returns at once; `onOpened` gets the popup's
    // component in the frame it is created, before its first frame. Every popup opens with the
    // fading dim panel, so `doOpenAnim` is not consulted.
    template <class T>
    void OpenPopup(const std::string& popupName, std::function<void(T&)> onOpened = nullptr,
                   bool doOpenAnim = true) {
        (void)doOpenAnim;
        StartTask(OpenPopupAsync(popupName, WrapOpened<T>(std::move(onOpened)), true));
    }
    // The same with a callback that takes the popup's object.
    void OpenPopupObject(const std::string& popupName, std::function<void(engine::GameObject&)> onOpened);

    // Asks the newest popup to close with its animation.
    void CloseCurrentPopup();
    // Takes the newest popup off the stack and fades out its dim panel.
    void ClosePopup();
    [[nodiscard]] bool HasOpenPopup() const { return !CurrentPopups.empty(); }

protected:
    engine::Task OpenPopupAsync(std::string popupName, std::function<void(engine::GameObject&)> onOpened,
                                bool doOpenAnim);

private:
    template <class T>
    static std::function<void(engine::GameObject&)> WrapOpened(std::function<void(T&)> onOpened) {
        if (!onOpened) return nullptr;
        return [onOpened = std::move(onOpened)](engine::GameObject& popup) {
            if (T* component = popup.GetComponent<T>()) onOpened(*component);
        };
    }
    engine::GameObject& CreateDimPanel(engine::GameObject& canvas, bool doOpenAnim);
};

}  // namespace Tavorin::Scripts::Popups
