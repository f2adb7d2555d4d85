#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/task/TaskHandle.h"

namespace Zestora::Scripts::Items {
class Item;
}

namespace Zestora::Scripts::Level {

// A trail flying from its position to a piece (the bonus sequence after a win).
class TrailEffect : public engine::Component {
public:
    engine::Handle<Items::Item> target;
    // Template made at the target when the trail arrives (skipped when it does not exist).
    std::string explosion = "Templates/TrailExplosion";

    static constexpr float kFlightSeconds = 0.5f;
    static constexpr float kMidPointSpread = 2.5f;
    static constexpr float kLingerSeconds = 5.0f;

    // Flies in 0.5 s along a curve through a random mid-point, makes the explosion, calls
    // `callback(target)`, waits 5 s and destroys its object. Stops flying while the controller's
    // `skipWin` is set.
    engine::TaskHandle StartAnim(std::function<void(Items::Item*)> callback);
};

}  // namespace Zestora::Scripts::Level
