#pragma once
#include "engine/core/Lifetime.h"
#include "engine/core/RunStatics.h"
#include "zestora/menus/MenuPopup.h"

namespace Zestora::Scripts::Menus {

// The pause popup of a level. Once it has opened while the game is Playing the state becomes
// Pause; resume sets Playing again, the map button goes back to the map.
// NOTE: the popup has no plain close button. Closing a popup during a pause writes
// WaitAfterClose, a state nothing leaves, so the only ways out are resume and the map.
class MenuPause : public MenuPopup {
public:
    static inline MenuPause* THIS = nullptr;

    // Shows the popup, only while the level is being played.
    static void Open();
    void ResumeClicked();
    void MapClicked();

protected:
    void OnOpen() override;
    void OnOpened() override;

private:
    void LeaveToMap();

    engine::InstanceSlot<MenuPause> slot_{THIS, this};

    static inline const engine::RunStatics::Hook statics_{"MenuPause", THIS};
};

}  // namespace Zestora::Scripts::Menus
