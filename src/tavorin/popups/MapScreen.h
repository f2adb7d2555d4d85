/*
 * Declares the popup screen of the map, which serves two kinds of callers: the map's own buttons
 * and code that holds only the IPopupScreen interface. Requests from both end up on the popup
 * stacks kept by BaseScreen.
 */
#pragma once
#include "engine/core/Lifetime.h"
#include "engine/core/RunStatics.h"
#include "tavorin/popups/BaseScreen.h"
#include "zestora/system/IPopupScreen.h"

namespace Tavorin::Scripts::Popups {

// The map's popup screen: every path-opened popup of the game is opened through it.
class MapScreen : public BaseScreen, public Zestora::Scripts::System::IPopupScreen {
public:
    static inline MapScreen* THIS = nullptr;

    MapScreen();
    ~MapScreen() override;

    void SettingOnClick();
    void MapSaleOnClick();

    void OpenPopupByPath(const std::string& popupPath,
                         std::function<void(engine::GameObject&)> onOpened) override;
    // TavorinPopup::Close calls the screen's ClosePopup before its animation starts, so a popup
    // still shrinking is no longer counted.
    [[nodiscard]] std::size_t OpenPopupCount() const override { return CurrentPopups.size(); }
    void AddOnClose(engine::GameObject& popup, std::function<void()> handler) override;

private:
    void PlayClick();

    engine::InstanceSlot<MapScreen> slot_{THIS, this};

    static inline const engine::RunStatics::Hook statics_{"MapScreen", THIS};
};

}  // namespace Tavorin::Scripts::Popups
