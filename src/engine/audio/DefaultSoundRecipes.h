#pragma once
#include <vector>

#include "engine/audio/SynthRecipe.h"

namespace engine {

// The built-in sounds ("click", "cash", "explosion2", ...) and the looping "music" phrase.
[[nodiscard]] std::vector<SynthRecipe> DefaultSoundRecipes();

}  // namespace engine
