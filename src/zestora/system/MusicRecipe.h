#pragma once
#include "engine/audio/SynthRecipe.h"

namespace Zestora::Scripts::System {

// A short stereo phrase that loops without a seam.
[[nodiscard]] engine::SynthRecipe MusicRecipe();

}  // namespace Zestora::Scripts::System
