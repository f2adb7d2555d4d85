#pragma once
#include "engine/Engine.h"

namespace app {

// The gem shop's product records ("Configs/ShopProducts") on one object of the scene.
void BuildShopProducts(engine::Scene& scene);

// The gem shop popup (its short and full lists) and the desktop store's confirm dialog.
void RegisterShopPopups(engine::Engine& engine);

// The purchase integration on the level controller and the gem shop as the shops' way out when
// gems are short.
void InstallShopHooks();

}  // namespace app
