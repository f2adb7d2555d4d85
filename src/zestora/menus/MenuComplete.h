#pragma once
#include "engine/core/Lifetime.h"
#include "engine/core/RunStatics.h"
#include "engine/tween/TweenHandle.h"
#include "zestora/menus/MenuPopup.h"

namespace Zestora::Scripts::Menus {

// The level-complete popup: stars, score, the gem balance "Gems/Image/Gems" and the coin message
// "Image/WinGetCoinText" (both written by the controller), and the coin flight's ends
// "Image/CoinIcon" and "Image/CoinAnimEnd". Closing it moves the progress on and goes to the map.
class MenuComplete : public MenuPopup {
public:
    static inline MenuComplete* THIS = nullptr;

    MenuComplete() { panelName = "Image"; }

    void ContinueClicked();
    // The progress update of a won level: "OpenLevel" = level + 1, "next_level" raised to it,
    // the next start menu due on the map, then the map scene.
    void ProgressUpdate();

protected:
    void OnOpen() override;
    void OnOpened() override;

private:
    engine::TweenHandle starTween_;
    engine::InstanceSlot<MenuComplete> slot_{THIS, this};

    static inline const engine::RunStatics::Hook statics_{"MenuComplete", THIS};
};

}  // namespace Zestora::Scripts::Menus
