#pragma once
#include "engine/core/GameObject.h"

namespace app {

// A green "+" on the right end of the header's gem pill: it opens the gem shop.
void BuildMapShopButton(engine::GameObject& gemsPill);

}  // namespace app
