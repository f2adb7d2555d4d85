#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/RunStatics.h"
#include "zestora/core/DebugSettings.h"

namespace Zestora::Scripts::Core {

// Level start and the life shop, reached from the map, the menus and the level restart.
class GUIUtils : public engine::Component {
public:
    static inline GUIUtils* THIS = nullptr;
    // The development switches; read at creation, absent before (automatic play then counts as off).
    static inline std::optional<Core::DebugSettings> DebugSettings;
    // The level in play was started with a life (every start but the free first play).
    static inline bool lifeSpent = false;

    // Starts a level: spends a life (not on the first play) and sets PrepareGame. With no life
    // left it opens the life shop instead and the level does not start.
    static void StartGame(bool isFirstPlay);
    // Shows the life shop while the lives are below the cap.
    static void BuyLifeShop();

    void Awake() override;

private:
    engine::InstanceSlot<GUIUtils> slot_{THIS, this};

    static inline const engine::RunStatics::Hook statics_{"GUIUtils", THIS, DebugSettings, lifeSpent};
};

}  // namespace Zestora::Scripts::Core
