#pragma once
#include "engine/core/GameObject.h"

namespace app {

// The level's settings cog in the lower-left corner, above the boosts: it folds out the sound,
// music and map buttons.
void BuildLevelSettings(engine::GameObject& canvas);

}  // namespace app
