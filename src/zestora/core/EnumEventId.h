#pragma once
#include <cstdint>
#include <string_view>

namespace Zestora::Scripts::Core {

// Events of the named-event bus; an event is emitted and subscribed by the member's name as text.
// NOTE: declared in the framework because the level controller emits and hears them; the game
// layer reaches the same enumeration through its own namespace alias.
enum class EnumEventId : std::int32_t {
    GameSceneInitOver = 0,
    PlayerFirstPlayGame = 1,
    GameStart = 2,
    InnerLoaded = 3,
    InnerClosed = 4,
};

[[nodiscard]] constexpr std::string_view EventName(EnumEventId id) {
    switch (id) {
        case EnumEventId::GameSceneInitOver:
            return "GameSceneInitOver";
        case EnumEventId::PlayerFirstPlayGame:
            return "PlayerFirstPlayGame";
        case EnumEventId::GameStart:
            return "GameStart";
        case EnumEventId::InnerLoaded:
            return "InnerLoaded";
        case EnumEventId::InnerClosed:
            return "InnerClosed";
    }
    return "";
}

}  // namespace Zestora::Scripts::Core
