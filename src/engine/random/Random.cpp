#include "engine/random/Random.h"

namespace engine {
namespace {

constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// 2^24 - 1: a float holds every integer up to it exactly, and n / kUnitSteps is correctly rounded.
constexpr float kUnitSteps = 16777215.0f;

}  // namespace

void Random::Seed(std::uint64_t seed) {
    for (auto& word : state_) word = SplitMix64(seed);
}

std::uint64_t Random::NextU64() {
    auto& s = state_;
    const std::uint64_t result = RotateLeft(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 45);
    return result;
}

std::uint32_t Random::Below(std::uint32_t bound) {
    if (bound == 0) return 0;
    // Lemire's multiply-and-reject: the product's high half is the result, the low half tells
    // whether this draw fell into the biased tail.
    std::uint64_t product = (NextU64() >> 32) * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
        while (low < threshold) {
            product = (NextU64() >> 32) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Below(span));
}

float Random::Value() {
    return static_cast<float>(NextU64() >> 40) / kUnitSteps;
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (!(maxInclusive > minInclusive)) return minInclusive;
    const float v = minInclusive + (maxInclusive - minInclusive) * Value();
    // Rounding may step one ulp past either end.
    return v < minInclusive ? minInclusive : (v > maxInclusive ? maxInclusive : v);
}

bool Random::Chance(float p) {
    // 24 bits scaled into [0, 1): p = 1 always passes, p = 0 never does.
    constexpr float kScale = 1.0f / 16777216.0f;
    return static_cast<float>(NextU64() >> 40) * kScale < p;
}

void Random::SetState(const StateWords& state) {
    // An all-zero state is the one xoshiro never leaves; treat it as seed 0.
    if (state == StateWords{}) {
        Seed(0);
        return;
    }
    state_ = state;
}

}  // namespace engine
