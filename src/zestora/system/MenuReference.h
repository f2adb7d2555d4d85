#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RunStatics.h"

namespace Zestora::Scripts::System {

// The registry through which the game reaches the framework's menu objects. Every entry is set
// when the scene is built and may stay empty; users check it before touching it.
class MenuReference : public engine::Component {
public:
    static inline MenuReference* THIS = nullptr;

    using ObjectRef = engine::Handle<engine::GameObject>;
    ObjectRef PrePlay, PreCompleteBanner, MenuPlay, MenuComplete, MenuFailed, PreFailed, BoostShop, LiveShop,
        GemsShop, Reward, Daily, Tutorials, Settings, BonusSpinPanel, LoadingPanel;

    // The daily first-open sequence of the map; the daily menu fills it in, empty until then.
    static inline std::function<void()> ShowDailyReward;

    // Deactivates every direct child of the registry's object except the few that keep their own
    // state (the settings button, tutorials, orientation handling, the rate prompt, coin effects).
    void HideAll();
    // Whether a child of that name keeps its state in HideAll.
    [[nodiscard]] static bool KeepsState(std::string_view childName);
    // Whether any menu or path-opened popup is showing.
    [[nodiscard]] bool MeneShow() const;

    void Awake() override;
    void Start() override;

private:
    engine::InstanceSlot<MenuReference> slot_{THIS, this};

    static inline const engine::RunStatics::Hook statics_{"MenuReference", THIS, ShowDailyReward};
};

}  // namespace Zestora::Scripts::System
