#pragma once
#include <array>
#include <cassert>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// A seedable generator (xoshiro256** seeded through splitmix64) whose every mapping is our own, so
// the same seed gives the same numbers on every compiler and standard library.
class Random {
public:
    using StateWords = std::array<std::uint64_t, 4>;

    explicit Random(std::uint64_t seed = 0) { Seed(seed); }

    void Seed(std::uint64_t seed);
    [[nodiscard]] std::uint64_t NextU64();

    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    [[nodiscard]] int Range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive]; minInclusive when the range is empty.
    [[nodiscard]] float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], both ends reachable.
    [[nodiscard]] float Value();
    // True with probability p: never for p <= 0, always for p >= 1.
    [[nodiscard]] bool Chance(float p);

    template <class T>
    void Shuffle(std::vector<T>& items);
    template <class T>
    [[nodiscard]] const T& Pick(const std::vector<T>& items);

    // The whole generator state, for replays: SetState(State()) continues the same sequence.
    [[nodiscard]] StateWords State() const { return state_; }
    void SetState(const StateWords& state);

private:
    // Uniform in [0, bound) without modulo bias; 0 when bound is 0.
    [[nodiscard]] std::uint32_t Below(std::uint32_t bound);

    StateWords state_{};
};

template <class T>
void Random::Shuffle(std::vector<T>& items) {
    assert(items.size() <= UINT32_MAX && "Shuffle supports up to 2^32 items");
    for (std::size_t i = items.size(); i > 1; --i) {
        const std::size_t j = Below(static_cast<std::uint32_t>(i));
        using std::swap;
        swap(items[i - 1], items[j]);
    }
}

template <class T>
const T& Random::Pick(const std::vector<T>& items) {
    assert(!items.empty() && "Pick needs a non-empty vector");
    assert(items.size() <= UINT32_MAX && "Pick supports up to 2^32 items");
    return items[Below(static_cast<std::uint32_t>(items.size()))];
}

}  // namespace engine
