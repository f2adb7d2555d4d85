#pragma once
#include "engine/Engine.h"

namespace app {

// Places the managers of the outside services that live for the whole run (the user identifier,
// analytics, the remote configuration) in `scene`; each moves itself to the persistent scene.
// Managers that already exist are not placed again.
void PlacePersistentServices(engine::Scene& scene);

}  // namespace app
