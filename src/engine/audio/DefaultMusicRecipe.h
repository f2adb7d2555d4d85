#pragma once
#include "engine/audio/SynthRecipe.h"

namespace engine {

// A short stereo phrase that loops without a seam.
[[nodiscard]] SynthRecipe DefaultMusicRecipe();

}  // namespace engine
