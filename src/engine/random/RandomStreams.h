#pragma once
#include <cstdint>

#include "engine/random/Random.h"

namespace engine {

// Three generators from one seed: game logic draws from `game`, particles and effects from
// `cosmetic`, so adding or removing an effect never changes a game's outcome, and the move
// finder's own choices from `player`, so a game goes the same whether the autoplay or a person
// (a replay of the autoplay's swaps) made its moves.
struct RandomStreams {
    explicit RandomStreams(std::uint64_t seed = 0) { Seed(seed); }

    void Seed(std::uint64_t seed) {
        game.Seed(seed);
        cosmetic.Seed(seed ^ kCosmeticSalt);
        player.Seed(seed ^ kPlayerSalt);
    }

    static constexpr std::uint64_t kCosmeticSalt = 0xC05E'71C5'A17E'D00Dull;
    static constexpr std::uint64_t kPlayerSalt = 0x9A7E'B07D'1CE5'0F00ull;

    Random game;
    Random cosmetic;
    Random player;
};

}  // namespace engine
