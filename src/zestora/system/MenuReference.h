#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"

namespace Zestora::Scripts::System {

// The registry through which the game reaches the framework's menu objects. Every entry is set
// when the scene is built and may stay empty; users check it before touching it.
// NOTE: the registry only holds the objects so far; hiding menus at start-up and the "is a menu
// showing" query come with the popup framework.
class MenuReference : public engine::Component {
public:
    static inline MenuReference* THIS = nullptr;

    using ObjectRef = engine::Handle<engine::GameObject>;
    ObjectRef PrePlay, PreCompleteBanner, MenuPlay, MenuComplete, MenuFailed, PreFailed, BoostShop, LiveShop,
        GemsShop, Reward, Daily, Tutorials, Settings, BonusSpinPanel, LoadingPanel;

    // The daily first-open sequence of the map; the daily menu fills it in, empty until then.
    static inline std::function<void()> ShowDailyReward;

private:
    engine::InstanceSlot<MenuReference> slot_{THIS, this};
};

}  // namespace Zestora::Scripts::System
