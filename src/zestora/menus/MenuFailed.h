#pragma once
#include "engine/core/Lifetime.h"
#include "engine/core/RunStatics.h"
#include "zestora/menus/MenuPopup.h"

namespace Zestora::Scripts::Menus {

// The failure popup: retry (the map state, then a restart that spends a life) or back to the map.
// Children it fills in: "Panel/Level", "Panel/Message", "Panel/Lives/Count".
class MenuFailed : public MenuPopup {
public:
    static inline MenuFailed* THIS = nullptr;

    void RetryClicked();
    void MapClicked();

protected:
    void OnOpen() override;

private:
    engine::InstanceSlot<MenuFailed> slot_{THIS, this};

    static inline const engine::RunStatics::Hook statics_{"MenuFailed", THIS};
};

}  // namespace Zestora::Scripts::Menus
