/*
 * Turns the map's button presses, and popup requests that come through the shared IPopupScreen
 * pointer, into calls to the popup opening inherited from BaseScreen. The constructor publishes
 * the object in that pointer and the destructor withdraws it, so callers need only the interface.
 */
#include "tavorin/popups/MapScreen.h"

#include "engine/Engine.h"
#include "engine/core/RunStatics.h"
#include "engine/log/Log.h"

namespace Tavorin::Scripts::Popups {

using Zestora::Scripts::System::IPopupScreen;

MapScreen::MapScreen() {
    engine::Publish(IPopupScreen::instance, this);
}

MapScreen::~MapScreen() {
    // Cleared only while it still points here, so destroying an older screen does not unhook one
    // published after it.
    if (IPopupScreen::instance == this) IPopupScreen::instance = nullptr;
}

void MapScreen::PlayClick() {
    if (const engine::AudioClip* clip = engine().audio().FindClip("click"))
        engine().audio().PlayOneShot(*clip);
}

void MapScreen::SettingOnClick() {
    PlayClick();
    engine::Log("SettingOnClick On Click");
    OpenPopupObject("Popups/SetttingPanelPop", nullptr);
}

void MapScreen::MapSaleOnClick() {
    PlayClick();
    OpenPopupObject("Popups/ShengDanPanelPop", nullptr);
}

void MapScreen::OpenPopupByPath(const std::string& popupPath,
                                std::function<void(engine::GameObject&)> onOpened) {
    OpenPopupObject(popupPath, std::move(onOpened));
}

void MapScreen::AddOnClose(engine::GameObject& popup, std::function<void()> handler) {
    // A popup without a TavorinPopup component has no OnClose list, and the handler is dropped
    // silently.
    if (auto* tavPopup = popup.GetComponent<TavorinPopup>()) tavPopup->OnClose.Add(std::move(handler));
}

}  // namespace Tavorin::Scripts::Popups
