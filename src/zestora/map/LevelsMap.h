#pragma once
#include <algorithm>

#include "engine/core/Component.h"

namespace Zestora::Scripts::MapScripts {

// The level map: one per map scene, reached through static calls that act on `_instance`.
// NOTE: only the level numbers the game flow asks for so far; the buttons, the marker and the
// map events come with the map itself.
class LevelsMap : public engine::Component {
public:
    static inline LevelsMap* _instance = nullptr;

    // The highest unlocked level on the map; set by the map when it refreshes its buttons.
    int lastestReachedLevel = 1;

    [[nodiscard]] static int GetLastestReachedLevel() {
        return _instance ? std::max(1, _instance->lastestReachedLevel) : 1;
    }
    // The level before the newest open one, at least 1.
    [[nodiscard]] static int GetLastLevelNum() { return std::max(1, GetLastestReachedLevel() - 1); }

private:
    engine::InstanceSlot<LevelsMap> slot_{_instance, this};
};

}  // namespace Zestora::Scripts::MapScripts
