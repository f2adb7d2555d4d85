#pragma once
#include <cstdint>

#include "engine/random/Random.h"

namespace engine {

// Two generators from one seed: game logic draws from `game`, particles and effects from
// `cosmetic`, so adding or removing an effect never changes a game's outcome.
struct RandomStreams {
    explicit RandomStreams(std::uint64_t seed = 0) { Seed(seed); }

    void Seed(std::uint64_t seed) {
        game.Seed(seed);
        cosmetic.Seed(seed ^ kCosmeticSalt);
    }

    static constexpr std::uint64_t kCosmeticSalt = 0xC05E'71C5'A17E'D00Dull;

    Random game;
    Random cosmetic;
};

}  // namespace engine
