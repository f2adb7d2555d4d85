#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Zestora::Scripts::MapScripts {

// The camera component that scrolls the level map; enabled only while the map is shown.
// NOTE: placement only so far; dragging and bounds come with the map.
class MapCamera : public engine::Component {
public:
    void SetPosition(engine::Vector2 position) {
        const engine::Vector3 p = transform().position();
        transform().position({position.x, position.y, p.z});
    }
};

}  // namespace Zestora::Scripts::MapScripts
