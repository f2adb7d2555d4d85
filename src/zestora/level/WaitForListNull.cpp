/*
 * Holds handles to the non-null objects, so one destroyed meanwhile reads as empty; an empty list
 * ends the wait at once.
 */
#include "zestora/level/WaitForListNull.h"

namespace Zestora::Scripts::Level {

WaitForListNull::WaitForListNull(const std::vector<engine::GameObject*>& objects) {
    for (engine::GameObject* o : objects)
        if (o) objects_.push_back(o->handle());
}

bool WaitForListNull::KeepWaiting() {
    for (const auto& o : objects_)
        if (o) return true;
    return false;
}

}  // namespace Zestora::Scripts::Level
