#pragma once
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/task/Waits.h"

namespace Zestora::Scripts::Level {

class AnimateItems;

// Waits while a collection flight that counts for a target, running at creation, still exists.
class WaitWhileCollect : public engine::WaitCondition {
public:
    // The controller's running flights.
    WaitWhileCollect();
    explicit WaitWhileCollect(const std::vector<AnimateItems*>& flights);

    [[nodiscard]] bool KeepWaiting() override;

private:
    std::vector<engine::Handle<AnimateItems>> flights_;
};

}  // namespace Zestora::Scripts::Level
