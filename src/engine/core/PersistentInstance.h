#pragma once
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunStatics.h"

namespace engine {

// The registration of a manager that lives for the whole run, made in its Awake: the first one
// publishes itself in `slot` and moves its object to the scene that survives scene loads; a later
// copy (a scene that holds the same manager again) destroys its own object and returns false. A
// copy never starts or updates: destruction comes at the end of the frame and Start waits for
// the next one.
template <class T>
[[nodiscard]] bool RegisterPersistent(T*& slot, T& self) {
    if (slot && slot != &self) {
        self.gameObject().Destroy();
        return false;
    }
    Publish(slot, &self);
    self.engine().DontDestroyOnLoad(self.gameObject());
    return true;
}

// Clears the slot when the registered instance goes (a destroyed copy leaves it alone).
template <class T>
void UnregisterPersistent(T*& slot, T& self) {
    if (slot == &self) slot = nullptr;
}

}  // namespace engine
