#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/render/ui/UiToggle.h"
#include "tavorin/popups/TavorinPopup.h"

namespace Tavorin::Scripts::Menus {

// The map's settings popup: the avatar choice (two toggles, stored as "HeadImg"), the tutorial
// pages again, and the way back to the map.
class SetttingPanelPop : public Popups::TavorinPopup {
public:
    static constexpr const char* kPath = "Popups/SetttingPanelPop";
    // The toggle of the first avatar picture; the other toggle takes the second.
    static constexpr const char* kFirstToggle = "ToggleNv";

    engine::Handle<engine::GameObject> nvSprite, NanSprite;
    // Entry 0 is "ToggleNv", entry 1 the other avatar.
    std::vector<engine::Handle<engine::UiToggle>> Toggles;
    engine::Handle<engine::GameObject> infoBtn;

    void Start() override;

    // A toggle was switched on: stores and shows its avatar; the other toggle goes off.
    void OnToggleValueChanged(engine::UiToggle& isOn);
    // Gone at once, without OnClose.
    void PanelClose();
    // Closes, restores normal time and loads the map scene.
    void BackBtnOnClick();
    // Closes and restarts the framework's tutorial pages.
    void InfoBttnOnClick();

private:
    std::vector<engine::Subscription> toggleSubscriptions_;
};

}  // namespace Tavorin::Scripts::Menus
