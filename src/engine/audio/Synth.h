#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthRecipe.h"

namespace engine {

// Renders recipes into clips. Deterministic: a recipe always gives the same samples.
class Synth {
public:
    [[nodiscard]] static AudioClip Make(const SynthRecipe& recipe);
};

}  // namespace engine
