/*
 * Takes handles to the collection flights once, at construction, and waits until they are all
 * gone; flights started later are not seen.
 */
#include "zestora/level/WaitWhileCollect.h"

#include "zestora/core/LevelManager.h"
#include "zestora/level/AnimateItems.h"

namespace Zestora::Scripts::Level {
namespace {

// Without a controller the list is empty and the first check ends the wait.
std::vector<AnimateItems*> ControllerFlights() {
    auto* controller = Core::LevelManager::THIS;
    return controller ? controller->animateItems : std::vector<AnimateItems*>{};
}

}  // namespace

WaitWhileCollect::WaitWhileCollect() : WaitWhileCollect(ControllerFlights()) {}

WaitWhileCollect::WaitWhileCollect(const std::vector<AnimateItems*>& flights) {
    // Flights without a target never hold the wait.
    for (AnimateItems* flight : flights)
        if (flight && flight->target) flights_.push_back(flight->handle<AnimateItems>());
}

bool WaitWhileCollect::KeepWaiting() {
    for (const auto& flight : flights_)
        if (flight) return true;
    return false;
}

}  // namespace Zestora::Scripts::Level
