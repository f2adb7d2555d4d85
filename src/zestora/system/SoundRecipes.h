#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthRecipe.h"

namespace Zestora::Scripts::System {

// The game's sounds ("click", "cash", "explosion2", ...) and the looping "music" phrase.
[[nodiscard]] std::vector<engine::SynthRecipe> SoundRecipes();

// Every recipe of SoundRecipes(), rendered by the synthesiser.
[[nodiscard]] std::vector<engine::AudioClip> MakeSoundClips();

}  // namespace Zestora::Scripts::System
